#include "FileLogger.h"

#include "CsvField.h"
#include "PxuDataRows.h"

namespace {

const QChar SEPARATOR = QLatin1Char(';');

// Rows whose plain number (second column) is logged instead of the display
// text: the port voltages and currents.
bool isNumberRow(int row)
{
    return row >= PxuDataRows::PrimaryVoltageRow && row <= PxuDataRows::SecondaryCurrentRow;
}

} // namespace

FileLogger::FileLogger(QObject *parent)
    : QObject(parent)
{
    init();
}

FileLogger::~FileLogger()
{
    if (file.isOpen())
        stream.flush();
}

void FileLogger::init()
{
    loggingEnabled = false;
    selectedDeviceId.clear();
    logMode = LogAll;
    filePath.clear();
    logIntervalSeconds = 1;
    intervalRule.setIntervalSeconds(logIntervalSeconds);
    intervalRule.restart();
    headerWritten = false;
}

void FileLogger::setSelectedDeviceId(const QString &hexId)
{
    selectedDeviceId = hexId;
}

void FileLogger::setLogMode(LogMode mode)
{
    logMode = mode;
}

void FileLogger::setFilePath(const QString &path)
{
    filePath = path;
}

void FileLogger::setLogIntervalSeconds(int seconds)
{
    logIntervalSeconds = seconds;
    intervalRule.setIntervalSeconds(seconds);
}

bool FileLogger::setLoggingEnabled(bool enable)
{
    if (enable) {
        // A second start without a stop must not leave the old run's
        // buffer behind.
        if (file.isOpen()) {
            stream.flush();
            file.close();
            loggingEnabled = false;
        }
        headerWritten = false;
        file.setFileName(filePath);
        // ReadWrite creates a missing file and never truncates an existing one.
        if (!file.open(QIODevice::ReadWrite)) {
            emit fileOpenFailed(filePath, file.errorString());
            return false;
        }
        const qint64 size = file.size();
        // Appending to a file whose last line is unterminated would glue
        // the first new line onto it.
        bool needsLineFeed = false;
        if (size > 0 && file.seek(size - 1)) {
            char last = 0;
            needsLineFeed = file.getChar(&last) && last != '\n';
        }
        stream.setDevice(&file);
        stream.seek(size);
        if (needsLineFeed)
            stream << '\n';
        intervalRule.restart();
    } else {
        stream.flush();
        file.close();
    }
    loggingEnabled = enable;
    return true;
}

void FileLogger::processData(const QString &hexId, const QList<QStringList> &dataList)
{
    if (!loggingEnabled)
        return;
    if (logMode == LogAll || (logMode == LogSelected && hexId == selectedDeviceId))
        writeDataListToFile(hexId, dataList);
}

QString FileLogger::headerLine()
{
    const QStringList titles = {tr("Device Id"),
                                tr("Name"),
                                tr("Mode"),
                                tr("Loop"),
                                tr("Primary Port (V)"),
                                tr("Primary Port (mA)"),
                                tr("Secondary Port (V)"),
                                tr("Secondary Port (mA)"),
                                tr("Earth"),
                                tr("Amplifier"),
                                tr("Timestamp")};
    QStringList fields;
    for (const QString &title : titles)
        fields << CsvField::quoted(title);
    return fields.join(SEPARATOR);
}

QString FileLogger::dataLine(const QList<QStringList> &dataList)
{
    QString line;
    for (int row = 0; row < dataList.size(); ++row) {
        const QStringList &cells = dataList.at(row);
        // value() keeps a malformed row from reading past its cells.
        const QString text = cells.value(isNumberRow(row) ? PxuDataRows::ValueColumn : PxuDataRows::TextColumn);
        line += CsvField::quoted(text.simplified());
        line += SEPARATOR;
    }
    return line;
}

void FileLogger::writeDataListToFile(const QString &hexId, const QList<QStringList> &dataList)
{
    if (!file.isOpen() || dataList.isEmpty())
        return;

    // The size stays 0 while the first lines sit in the stream's buffer;
    // the flag keeps a second header out.
    if (!headerWritten && file.size() == 0) {
        headerWritten = true;
        stream << headerLine() << '\n';
    }

    const bool write = intervalRule.keep(hexId, PxuDataRows(dataList).timestampSeconds());
    if (write) {
        stream << dataLine(dataList) << '\n';
        // Handed to the system at once: a crash or a killed process then
        // loses no line of a finished poll, only what was never written.
        stream.flush();
    }
}
