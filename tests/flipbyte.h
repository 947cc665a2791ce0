#pragma once

// Damage for the tests of checks: one byte of a file changed in place, as a failing disk or
// a stray write would.

#include <QFile>
#include <QTest>

inline void flipByte(const QString &path, qint64 at)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.seek(at);
    char c = 0;
    f.getChar(&c);
    f.seek(at);
    f.putChar(char(c ^ 0x5a));
}
