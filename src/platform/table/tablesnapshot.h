#pragma once

#include <QString>

namespace Brelvan::Table {

// Holds the tables of a data folder still while a plain copy of Brelvan.db is made: their log
// is written into the file first (and checked empty), then a read is kept open, which stops
// every copy of the program from writing the log into the file again until release. New
// posts of other copies go on meanwhile; they wait in the log, so the copied file is the
// tables exactly as they stood when the hold began.
class TableSnapshot
{
public:
    TableSnapshot() = default;
    ~TableSnapshot();
    TableSnapshot(const TableSnapshot &) = delete;
    TableSnapshot &operator=(const TableSnapshot &) = delete;

    // False, with error(), when the log could not be emptied (another copy kept the tables
    // busy for the whole of a few tries) or the file cannot be read.
    bool hold(const QString &folder);
    void release();
    QString error() const { return m_error; }

private:
    // Empty when the hold began, else why not.
    QString begin(const QString &folder);

    QString m_connection;
    QString m_error;
};

} // namespace Brelvan::Table
