/*
 * Takes one command from its creation to the exit status. exec() builds the bus session and the
 * command, lets the command check itself, connects the signals, and only then starts the deadline,
 * the bus and the event loop. When the scan ends, the deadline is extended, the result compared
 * and stored, and last the command begins. A finished command, a failed port, a signal and a scan
 * that overruns all meet in end(), where the first status wins.
 */
#include "CliRunner.h"

#include "BusSession.h"
#include "CliOutput.h"
#include "ExportCommand.h"
#include "MonitorCommand.h"
#include "PublishCommand.h"
#include "ReportCommand.h"
#include "ResetCommand.h"
#include "ScanCache.h"
#include "ScanCommand.h"
#include "SeenBeforePxus.h"
#include "SerialProcessor.h"
#include "SetCommand.h"
#include "SettingsCommand.h"
#include "SignalWatcher.h"
#include "StatusCommand.h"
#include "WatchCommand.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace {

// Export and import share one class, which gets the options and with them the command's name. An
// unknown name gives nullptr, which exec() turns into a usage error.
CliCommand *createCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent)
{
    const QString &name = options.command;
    if (name == QLatin1String("scan"))
        return new ScanCommand(options, bus, output, parent);
    if (name == QLatin1String("status"))
        return new StatusCommand(options, bus, output, parent);
    if (name == QLatin1String("watch"))
        return new WatchCommand(options, bus, output, parent);
    if (name == QLatin1String("settings"))
        return new SettingsCommand(options, bus, output, parent);
    if (name == QLatin1String("set"))
        return new SetCommand(options, bus, output, parent);
    if (name == QLatin1String("export") || name == QLatin1String("import"))
        return new ExportCommand(options, bus, output, parent);
    if (name == QLatin1String("reset"))
        return new ResetCommand(options, bus, output, parent);
    if (name == QLatin1String("monitor"))
        return new MonitorCommand(options, bus, output, parent);
    if (name == QLatin1String("report"))
        return new ReportCommand(options, bus, output, parent);
    if (name == QLatin1String("publish"))
        return new PublishCommand(options, bus, output, parent);
    return nullptr;
}

} // namespace

CliRunner::CliRunner(const CliOptions &options, QObject *parent)
    : QObject(parent)
    , options(options)
    , output(std::make_unique<CliOutput>(options.json, options.quiet))
{
}

CliRunner::~CliRunner()
{
    // The command's replies may still be queued; the engine goes first.
    delete command;
    // Both objects were made without a parent, so they are deleted here by hand. Either is still
    // null if exec() never ran, and deleting null does nothing.
    delete bus;
}

int CliRunner::exec()
{
    // Before anything touches the bus, so an early signal is caught too.
    signalWatcher = new SignalWatcher(this);
    bus = new BusSession;
    command = createCommand(options, bus, output.get(), nullptr);
    if (!command) {
        output->error(QStringLiteral("unknown command \"%1\"").arg(options.command));
        return CliCommand::UsageError;
    }

    if (options.simulate) {
        QString error;
        if (!bus->useSimulator(options.scenario, &error)) {
            output->error(error);
            return CliCommand::UsageError;
        }
    } else {
        bus->usePort(options.port);
    }
    // An unset or non-numeric variable leaves scaleOk false; zero, negative values and 1.0 are
    // passed over too, so the run then keeps real time.
    bool scaleOk = false;
    const double scale = qEnvironmentVariable(TestTimeScaleVariable).toDouble(&scaleOk);
    if (scaleOk && scale > 0 && scale != 1.0) {
        bus->setTimeScaleForTesting(scale);
        timeScale = scale;
    }

    // A failed check returns its status directly: the event loop is not running yet, so there is
    // nothing for end() to stop.
    const int checked = command->check();
    if (checked != CliCommand::Success)
        return checked;
    // rememberScan() builds the same key; if the two differed, a run would not find what the last
    // one stored. The list is read now, before this run's scan is stored, so the comparison is
    // with earlier runs.
    const QString busKey = options.simulate ? ScanCache::simulatorBus(options.scenario) : options.port;
    seenBefore = SeenBeforePxus::forPort(busKey);
    bus->engine()->setRememberedDevices(seenBefore);

    connect(command, &CliCommand::finished, this, &CliRunner::end);
    // The deadline grows with the bus before the command starts waiting.
    connect(bus, &BusSession::scanFinished, this, [this](const QStringList &found) { extendDeadline(found.size()); });
    connect(bus, &BusSession::findsUnanswered, this, [this](const QStringList &ids) {
        output->error(QStringLiteral("warning: PXU %1 answered the scan's probe but not its poll; left out "
                                     "(most likely the late answer of another address)")
                          .arg(ids.join(QStringLiteral(", "))));
    });
    connect(bus, &BusSession::scanFindDropped, this, [this](const QString &hexId) {
        output->error(
            QStringLiteral("warning: PXU %1 answered the scan's probe but none of its polls; dropped").arg(hexId));
    });
    // Qt calls slots in the order they were connected. The command therefore knows the missing
    // PXUs through setNotFound() before begin() runs, and the deadline has already grown; keep
    // begin() last.
    connect(bus, &BusSession::scanFinished, this, &CliRunner::compareWithExpected);
    connect(bus, &BusSession::scanFinished, this, &CliRunner::rememberScan);
    connect(bus, &BusSession::scanFinished, command, &CliCommand::begin);
    connect(bus, &BusSession::portFailed, this, [this](const QString &reason) {
        output->error(reason);
        end(CliCommand::PortError);
    });
    // Signal 2 during the scan reads "stopped by signal 2 during the scan, before the command was
    // done"; after the scan the middle part is empty.
    connect(signalWatcher, &SignalWatcher::interrupted, this, [this](int signalNumber) {
        const int status = command->interruptedStatus();
        // Stopping is how watch and monitor end; any other command is cut short.
        if (status != CliCommand::Success)
            output->error(QStringLiteral("stopped by signal %1%2 before the command was done")
                              .arg(signalNumber)
                              .arg(bus->scanDone() ? QString() : QStringLiteral(" during the scan,")));
        end(status);
    });

    command->prepare();
    // An empty list stands for a scan, both in the progress line and in start().
    const QStringList given = options.addressesDirectly() ? options.ids : QStringList();
    if (given.isEmpty())
        output->progress(QStringLiteral("scanning the bus on %1").arg(bus->portName()));
    else
        output->progress(QStringLiteral("asking PXU %1 on %2").arg(given.join(QStringLiteral(", ")), bus->portName()));
    // Started ahead of the bus so that the limit covers the scan as well, and because
    // extendDeadline() uses the timer without checking that it exists.
    startDeadline();
    if (!given.isEmpty())
        bus->engine()->setOwnExchanges(command->ownExchanges());
    bus->start(given);
    return QCoreApplication::exec();
}

void CliRunner::compareWithExpected(const QStringList &found)
{
    // PXUs named on the command line were asked for, not scanned for.
    if (options.addressesDirectly())
        return;
    const bool expectedGiven = !options.expected.isEmpty();
    const QStringList missing = SeenBeforePxus::missing(expectedGiven ? options.expected : seenBefore, found);
    // Told even when nothing is missing, so the command gets the comparison's result, an empty
    // list included.
    command->setNotFound(missing, expectedGiven);
    if (missing.isEmpty())
        return;
    const QString ids = missing.join(QStringLiteral(", "));
    if (expectedGiven) {
        // Kept for end(), which may change the exit status because of it. PXUs merely seen before
        // get the warning below and leave the status alone.
        expectedMissing = missing;
        output->error(QStringLiteral("expected PXU %1 not found on the bus").arg(ids));
    } else {
        output->error(QStringLiteral("warning: PXU %1 was seen on this bus before and was not found").arg(ids));
    }
}

void CliRunner::rememberScan(const QStringList &found)
{
    // Only a scan knows the bus; named PXUs are what the user typed.
    if (options.addressesDirectly())
        return;
    ScanCache::store(options.simulate ? ScanCache::simulatorBus(options.scenario) : options.port, found);
}

void CliRunner::startDeadline()
{
    deadline = new QTimer(this);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, &CliRunner::deadlinePassed);
    // The user's limit comes first, then the command's default for named PXUs, then its default
    // for a run with a scan. The start below counts in milliseconds: MaxTimeoutSeconds, 86400,
    // gives 86,400,000, which still fits an int.
    if (options.timeoutSeconds > 0)
        limitSeconds = options.timeoutSeconds;
    else if (options.addressesDirectly())
        limitSeconds = command->defaultDirectTimeoutSeconds();
    else
        limitSeconds = command->defaultTimeoutSeconds();
    deadline->start(limitSeconds * 1000);
}

void CliRunner::extendDeadline(int pxuCount)
{
    // A single-shot timer that has fired is inactive; without this check a deadline that has
    // passed would be started again.
    if (!deadline->isActive())
        return;
    // A limit the user gave is the user's; the default grows with the bus.
    const int extra = options.timeoutSeconds > 0 ? 0 : command->defaultSecondsPerPxu() * pxuCount;
    // For example, 5 PXUs at 4 s each turn a limit of 60 s into 80 s, and a timer with 45 s left
    // then runs for 65 s. Under a test scale of 20 a limit of 60 s gives 3000 ms, raised to the
    // floor of 4000 ms.
    limitSeconds += std::max(extra, 0);
    if (timeScale != 1.0) {
        // The scan took what the engine's probe floors make it, not the
        // scale; the waits for the PXUs that follow run on the scale.
        deadline->start(std::max(qRound(limitSeconds * 1000 / timeScale), TestDeadlineFloorMs));
    } else if (extra > 0) {
        deadline->start(deadline->remainingTime() + extra * 1000);
    }
}

void CliRunner::deadlinePassed()
{
    // end() leaves the timer running, so it can still fire while the loop is closing.
    if (ended)
        return;
    if (!bus->scanDone()) {
        output->error(QStringLiteral("the bus scan did not end within %1 s").arg(limitSeconds));
        end(CliCommand::NotAllAnswered);
        return;
    }
    // After the scan the command decides how the run ends; it gets the limit as extended, not the
    // one the run started with.
    command->deadlinePassed(limitSeconds);
}

void CliRunner::end(int exitStatus)
{
    // A second cause, such as a signal just after the command has finished, must not replace the
    // status already given.
    if (ended)
        return;
    ended = true;
    // An expected PXU that is missing fails the commands that list the bus;
    // their output and files name it all the same.
    static const QStringList listing{QStringLiteral("scan"), QStringLiteral("status"), QStringLiteral("report"),
                                     QStringLiteral("export")};
    // Only a success is lowered, so a port error keeps its own status. With --expect 01,05 and 05
    // missing, "status" ends with NotAllAnswered, while "set" keeps its success.
    if (exitStatus == CliCommand::Success && !expectedMissing.isEmpty() && listing.contains(options.command))
        exitStatus = CliCommand::NotAllAnswered;
    // Closes the port before the program says it is done.
    bus->stop();
    QCoreApplication::exit(exitStatus);
}
