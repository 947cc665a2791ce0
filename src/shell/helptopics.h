#pragma once

#include <QList>
#include <QString>

namespace Brelvan {

// A command of the Help menu: its caption and the text it shows in the help window (the
// first line is the window's heading).
struct HelpTopic
{
    QString caption;
    QString text;
};

// Every Help topic, in menu order.
const QList<HelpTopic> &helpTopics();
// The text of one topic by its caption; empty when there is none.
QString helpText(const QString &caption);
// File > "Save".
QString saveHelpText();
// The about box: name, version, and the libraries the program runs on with their licences.
QString aboutText();

} // namespace Brelvan
