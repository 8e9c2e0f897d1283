// The scan on buses that lose answers, with the shipped tuning:
//  - lossy: scans of a paced 16-PXU bus whose PXUs drop 10 % of their
//    answers and damage 2 % (one flipped bit each), every PXU seen before:
//    PXUs missing from the scan's result, and how many a scan with one
//    probe per address would have missed (its first probe's answer lost);
//  - clean: the same bus without losses: time to the scan's end and to its
//    complete result, and the probes sent (one per address);
//  - late: an 8-PXU bus with one PXU answering its probe 130 ms late (in
//    the middle and at the top of the row): time until that PXU is polled,
//    and the time an address without a PXU spends in the device list.
// Usage: bench_scan_lossy [--scans N] [--parallel N] [--part lossy|clean|late]

#include "BenchEngine.h"
#include "SimulatedBus.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

// Two upper-case digits, 10 giving 0A. The ids are compared as plain strings with the bus's
// records and the engine's lists, so the form matters.
QString hex(int address)
{
    return QString::asprintf("%02X", address);
}

QStringList range(int first, int last)
{
    QStringList ids;
    for (int a = first; a <= last; ++a)
        ids << hex(a);
    return ids;
}

// busFaults is pasted behind the pacing entry inside the bus object, so it must be empty or begin
// with a comma. A late that matches no id, as with the default, delays no PXU.
QByteArray busJson(const QStringList &ids, const QByteArray &busFaults, int seed, const QString &late = QString())
{
    QByteArray json = "{\"animate\": false, \"seed\": " + QByteArray::number(seed) + ", \"bus\": {\"pacing\": true"
                      + busFaults + "}, \"devices\": [";
    for (int i = 0; i < ids.size(); ++i) {
        json += "{\"address\": \"" + ids.at(i).toLatin1() + "\"";
        if (ids.at(i) == late)
            json += ", \"probeLatencyMs\": 130";
        json += i + 1 < ids.size() ? "}," : "}";
    }
    return json + "]}";
}

// One engine scanning one simulated bus, watched from this thread.
struct ScanRun
{
    // Declared before the engine, so it is destroyed after it and the engine never outlives its
    // bus.
    SimulatedBus bus;
    std::unique_ptr<BenchEngine> engine;
    QElapsedTimer clock;
    bool started = false;
    bool settled = false;
    // -1 stands for not yet signalled; the handlers keep the first time and ignore later ones.
    qint64 scanEndMs = -1;
    qint64 settledMs = -1;
    QStringList found;
    QStringList unanswered;

    // Why id is missing: its probes and what became of their answers.
    QString whyMissing(const QString &id) const
    {
        // Replies are matched to this PXU through the sequence numbers of its poll requests. A
        // probe without a reply record is in the count but not in the brackets: three probes may
        // read "3 probes (dropped, sent)".
        QSet<quint64> probes;
        for (const SimRequestRecord &r : bus.requests()) {
            if (r.request.kind == SimRequestKind::Poll && r.request.address == id)
                probes.insert(r.sequence);
        }
        QStringList answers;
        for (const SimReplyRecord &reply : bus.replies()) {
            if (probes.contains(reply.requestSequence))
                answers << (reply.outcome == SimReplyRecord::Dropped ? QStringLiteral("dropped")
                            : reply.corrupted()                      ? QStringLiteral("damaged")
                                                                     : QStringLiteral("sent"));
        }
        return QStringLiteral("%1: %2 probes (%3)%4")
            .arg(id)
            .arg(probes.size())
            .arg(answers.join(QStringLiteral(", ")))
            .arg(unanswered.contains(id) ? QStringLiteral(", found but no poll answered") : QString());
    }

    // Returns false if the bus refuses the JSON, and the engine is then still null. Remembered ids
    // and handlers are set before the engine starts, so that the scan has the ids from its
    // beginning and no signal of it is missed.
    bool start(const QByteArray &json, const QStringList &seenBefore)
    {
        if (!bus.startFromJson(json))
            return false;
        // whyMissing and lostFirstProbes read the log only after the scan, so it must still reach
        // back to the first probes.
        bus.setLogLimit(400000);
        engine = std::make_unique<BenchEngine>(bus.slavePath());
        SerialProcessor *processor = &engine->engine();
        processor->setRememberedDevices(seenBefore);
        // The handlers hold this, so a ScanRun must not move; the callers keep it behind a
        // unique_ptr or as a local. The engine object as context makes them run on the thread that
        // created it, the one that reads these fields.
        QObject::connect(processor, &SerialProcessor::pxuListInitializationStateChange, engine.get(),
                         [this](bool initializing) {
                             if (!initializing && scanEndMs < 0)
                                 scanEndMs = clock.elapsed();
                         });
        QObject::connect(processor, &SerialProcessor::scanSettled, engine.get(),
                         [this](QStringList list, QStringList withoutAnswer) {
                             // The first result stands, so a later signal cannot change what is
                             // counted as missed.
                             if (settled)
                                 return;
                             settled = true;
                             settledMs = clock.elapsed();
                             found = list;
                             unanswered = withoutAnswer;
                         });
        clock.start();
        engine->start();
        started = true;
        return true;
    }

    // PXUs whose first probe of the scan got no intact answer: what one
    // probe per address would have lost.
    int lostFirstProbes(const QStringList &ids) const
    {
        QSet<QString> seen;
        QSet<quint64> firstProbes;
        // Relies on the log being in order of arrival: the first poll of an id enters seen and its
        // later ones are skipped.
        for (const SimRequestRecord &r : bus.requests()) {
            if (r.request.kind == SimRequestKind::Poll && ids.contains(r.request.address)
                && !seen.contains(r.request.address)) {
                seen.insert(r.request.address);
                firstProbes.insert(r.sequence);
            }
        }
        int lost = 0;
        for (const SimReplyRecord &reply : bus.replies()) {
            if (firstProbes.contains(reply.requestSequence)
                && (reply.outcome == SimReplyRecord::Dropped || reply.corrupted()))
                ++lost;
        }
        // A probe nobody answered at all has no reply record.
        int answered = 0;
        // Adds 1 for each reply to a first probe, whatever its outcome, which assumes one record
        // per probe.
        for (const SimReplyRecord &reply : bus.replies())
            answered += firstProbes.contains(reply.requestSequence);
        // Three losses add up: answers dropped or damaged, first probes without a record, and ids
        // never probed. With 16 ids all probed, 15 replies and 3 of these bad, it is 3 + (16 - 15)
        // + 0 = 4.
        return lost + (firstProbes.size() - answered) + (ids.size() - seen.size());
    }

    int probesSent() const
    {
        // Includes repeats and addresses without a PXU, up to the moment the log is read.
        int probes = 0;
        for (const SimRequestRecord &r : bus.requests())
            probes += r.request.kind == SimRequestKind::Poll;
        return probes;
    }
};

bool runRound(std::vector<std::unique_ptr<ScanRun>> &runs, int timeoutMs)
{
    // The runs of a round share this thread's wait, and the round lasts as long as its slowest
    // scan.
    return BenchEngine::waitUntil(
        [&] {
            for (const auto &run : runs) {
                if (!run->settled)
                    return false;
            }
            return true;
        },
        timeoutMs);
}

// Returns 0 if no PXU was missed, 2 if one was, and 1 if a bus did not start or a round timed out.
int lossy(QTextStream &out, int scans, int parallel)
{
    const QStringList ids = range(0x01, 0x10);
    int missed = 0;
    int missedToday = 0;
    int done = 0;
    double sumS = 0;
    // The seed goes up with each run and not with each round, so N scans use seeds 1 to N whatever
    // the value of parallel.
    for (int seed = 1; done < scans;) {
        std::vector<std::unique_ptr<ScanRun>> runs;
        // The last round may be smaller: 20 scans with 6 in parallel run as 6, 6, 6 and 2.
        for (int i = 0; i < parallel && done + int(runs.size()) < scans; ++i) {
            runs.push_back(std::make_unique<ScanRun>());
            if (!runs.back()->start(busJson(ids, ", \"dropRate\": 0.1, \"damageRate\": 0.02", seed++), ids)) {
                out << "bench_scan_lossy: simulator did not start" << Qt::endl;
                return 1;
            }
        }
        if (!runRound(runs, 300000)) {
            out << "bench_scan_lossy: a scan did not end" << Qt::endl;
            return 1;
        }
        for (const auto &run : runs) {
            run->engine->stop();
            for (const QString &id : ids) {
                if (!run->found.contains(id)) {
                    ++missed;
                    out << "bench_scan_lossy: missed " << run->whyMissing(id) << Qt::endl;
                }
            }
            missedToday += run->lostFirstProbes(ids);
            sumS += run->settledMs / 1000.0;
            ++done;
        }
    }
    out << QString("bench_scan_lossy: lossy: %1 scans of 16 paced PXUs dropping 10 % and damaging 2 % of their "
                   "answers, all seen before: %2 of %3 PXUs missed (target 0); one probe per address would have "
                   "missed %4; scan with its result %5 s on average")
               .arg(scans)
               .arg(missed)
               .arg(scans * ids.size())
               .arg(missedToday)
               .arg(sumS / qMax(1, done), 0, 'f', 1)
        << Qt::endl;
    return missed == 0 ? 0 : 2;
}

// Same rounds as lossy, without faults. Missed PXUs are printed but leave the return value at 0; 1
// means that a scan could not be started or did not end.
int clean(QTextStream &out, int scans, int parallel)
{
    const QStringList ids = range(0x01, 0x10);
    double endS = 0, settledS = 0;
    int probes = 0, missed = 0, done = 0;
    for (int seed = 1; done < scans;) {
        std::vector<std::unique_ptr<ScanRun>> runs;
        for (int i = 0; i < parallel && done + int(runs.size()) < scans; ++i) {
            runs.push_back(std::make_unique<ScanRun>());
            if (!runs.back()->start(busJson(ids, QByteArray(), seed++), ids)) {
                out << "bench_scan_lossy: simulator did not start" << Qt::endl;
                return 1;
            }
        }
        if (!runRound(runs, 300000)) {
            out << "bench_scan_lossy: a clean scan did not end" << Qt::endl;
            return 1;
        }
        for (const auto &run : runs) {
            run->engine->stop();
            endS += run->scanEndMs / 1000.0;
            settledS += run->settledMs / 1000.0;
            probes += run->probesSent();
            for (const QString &id : ids)
                missed += !run->found.contains(id);
            ++done;
        }
    }
    out << QString("bench_scan_lossy: clean: %1 scans of 16 paced PXUs: scan end after %2 s, complete result "
                   "after %3 s; %4 probes a scan (254 addresses); %5 missed")
               .arg(done)
               .arg(endS / done, 0, 'f', 2)
               .arg(settledS / done, 0, 'f', 2)
               .arg(double(probes) / done, 0, 'f', 1)
               .arg(missed)
        << Qt::endl;
    return 0;
}

// The remembered list is empty here, so the engine is told nothing about the late PXU beforehand.
int late(QTextStream &out, const QString &lateId)
{
    const QStringList ids = range(0x01, 0x08);
    ScanRun run;
    if (!run.start(busJson(ids, QByteArray(), 1, lateId), QStringList())) {
        out << "bench_scan_lossy: simulator did not start" << Qt::endl;
        return 1;
    }
    qint64 polledMs = -1;
    QObject::connect(&run.engine->engine(), &SerialProcessor::generalInformationUpdated, run.engine.get(),
                     [&](QString hexId, QList<QStringList>) {
                         if (hexId == lateId && polledMs < 0)
                             polledMs = run.clock.elapsed();
                     });
    // Any address without a PXU that shows in the list, for how long.
    qint64 phantomMs = 0;
    qint64 lastLook = 0;
    QStringList phantoms;
    const bool polled = BenchEngine::waitUntil(
        [&] {
            const qint64 now = run.clock.elapsed();
            for (const QString &id : run.engine->engine().deviceList()) {
                if (!ids.contains(id)) {
                    // The whole time since the previous look is charged to the phantom: seen at
                    // 1000 ms after a look at 990 ms, it adds 10 ms.
                    phantomMs += now - lastLook;
                    if (!phantoms.contains(id))
                        phantoms << id;
                    // One phantom is enough for this look. Going on would add the same interval
                    // again for a second one.
                    break;
                }
            }
            lastLook = now;
            return polledMs >= 0 && run.settled;
        },
        180000);
    // Stopped while the locals that the handler refers to still exist.
    run.engine->stop();
    if (!polled) {
        out << QString("bench_scan_lossy: late %1: not polled within 180 s of the start").arg(lateId) << Qt::endl;
        return 2;
    }
    out << QString("bench_scan_lossy: late %1 of 8 paced PXUs, answering its probe 130 ms late: polled %2 s after "
                   "the scan's end (%3 s after the start; target within one sweep of the probe-first addresses, "
                   "under 60 s); a phantom in the device list for %4 ms%5 (target 0)")
               .arg(lateId)
               .arg((polledMs - run.scanEndMs) / 1000.0, 0, 'f', 1)
               .arg(polledMs / 1000.0, 0, 'f', 1)
               .arg(phantomMs)
               .arg(phantoms.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(phantoms.join(QStringLiteral(", "))))
        << Qt::endl;
    // Passes with no phantom time at all and a first poll less than 60 s after the scan's end; a
    // phantom of 10 ms already gives 2.
    return phantomMs == 0 && polledMs - run.scanEndMs < 60000 ? 0 : 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir work;
    QDir::setCurrent(work.path()); // no tuning file: the defaults

    int scans = 20;
    int parallel = 5;
    QString part;
    const QStringList args = app.arguments();
    // Each option takes the next argument, so one at the end without a value is ignored. A count
    // that is not a number reads as 0 and is raised to 1.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--scans"))
            scans = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--parallel"))
            parallel = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--part"))
            part = args.at(++i);
    }
    // The worst result wins and later parts still run: 0 from clean does not hide 2 from lossy.
    int status = 0;
    if (part.isEmpty() || part == QLatin1String("lossy"))
        status = qMax(status, lossy(out, scans, parallel));
    if (part.isEmpty() || part == QLatin1String("clean"))
        status = qMax(status, clean(out, qMin(scans, 5), parallel));
    if (part.isEmpty() || part == QLatin1String("late")) {
        status = qMax(status, late(out, QStringLiteral("04")));
        status = qMax(status, late(out, QStringLiteral("08")));
    }
    return status;
}
