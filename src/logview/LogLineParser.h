#pragma once

#include "LogIndex.h"

#include <QByteArray>
#include <QString>

// Reads one data line of a log as the logger writes it: one field per data
// row, in row order, each followed by ";", a field with ";" or a double
// quote put in quotes. Works on the line's bytes in place and allocates
// nothing, so millions of lines read in seconds. Stateless; any thread.
class LogLineParser
{
public:
    struct Field
    {
        const char *data = nullptr;
        int length = 0;
        bool quoted = false; // data/length then include the quotes
    };

    struct Row
    {
        Field fields[PxuDataRows::RowCount];
        int address = 0; // the bus address read from the Device Id field
        qint64 ms = 0;
        // NaN where the port is shorted (the logger's sentinel).
        float values[LogIndex::ValueCount];
    };

    // False with the problem when the line is not a data line. line has no
    // line feed; a carriage return before it is allowed.
    static bool parse(const char *line, int length, Row *row, LogIndex::Problem *problem);
    // The field's text, quotes undone.
    static QByteArray fieldBytes(const Field &field);
    static QString fieldText(const Field &field);
    // A text as the logger wrote it: UTF-8, or Latin-1 where it is not
    // valid UTF-8 (older loggers wrote the PXU's bytes as they came).
    static QString decode(const QByteArray &bytes);
};
