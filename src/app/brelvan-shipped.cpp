// brelvan-shipped DIR: writes the files an installed Brelvan ships (the Letters folder's
// templates and manuals, and the placeholder logo) into DIR at build time, made by the same
// code that writes them into a program folder, so the two never differ.

#include "shell/firststart.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "Usage: brelvan-shipped DIR\n";
        return 2;
    }
    const QString failure = Brelvan::copyShippedFiles(QString(), QString::fromLocal8Bit(argv[1]));
    if (!failure.isEmpty()) {
        err << "brelvan-shipped: " << failure << "\n";
        return 1;
    }
    return 0;
}
