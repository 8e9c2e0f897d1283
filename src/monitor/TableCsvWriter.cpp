/*
 * Turns a table, taken from a Qt model or a row callback, into semicolon-separated UTF-8 text on
 * disk. The model overload collects the titles and a row-reading lambda and hands both to the text
 * overload, which does the file work. Output goes through a QSaveFile, so the target path changes
 * only at commit().
 */
#include "TableCsvWriter.h"

#include "CsvField.h"

#include <QAbstractItemModel>
#include <QSaveFile>
#include <QTextStream>

namespace {
const QChar Separator = QLatin1Char(';');
}

QString TableCsvWriter::field(const QString &text)
{
    return CsvField::quoted(text);
}

bool TableCsvWriter::write(const QAbstractItemModel &model, const QString &filePath, int role, QString *error)
{
    const int columns = model.columnCount();
    QStringList titles;
    for (int column = 0; column < columns; ++column)
        titles << model.headerData(column, Qt::Horizontal).toString();
    // Captures the model by reference, which holds because the lambda is called only before this
    // function returns.
    const auto row = [&model, columns, role](int r) {
        QStringList fields;
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model.index(r, column);
            QVariant value = model.data(index, role);
            // Only an invalid value falls back to the display text; a valid but empty one stays an
            // empty field.
            if (!value.isValid())
                value = model.data(index, Qt::DisplayRole);
            fields << value.toString();
        }
        return fields;
    };
    return write(titles, model.rowCount(), row, filePath, error);
}

bool TableCsvWriter::write(const QStringList &titles, int rowCount, const std::function<QStringList(int)> &row,
                           const QString &filePath, QString *error)
{
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    const auto writeLine = [&stream](const QStringList &texts) {
        QStringList fields;
        fields.reserve(texts.size());
        for (const QString &text : texts)
            fields << field(text);
        stream << fields.join(Separator) << '\n';
    };
    writeLine(titles);
    for (int r = 0; r < rowCount; ++r)
        writeLine(row(r));
    // The stream buffers, so its text must reach the file before commit() puts the file in place.
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
