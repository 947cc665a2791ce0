#pragma once

#include <QString>

namespace Brelvan {

class MainAccess;
class Report;

namespace Table {
class Dataset;
}

// The form letters, one to each client shown, each on a new page: on the business's own
// letterhead paper (TLetHeadHForm, TLetHeadWForm) or on plain paper headed with the owner
// block (TPPHForm, TPPWForm), to the home or the work address.
bool isClientLetter(const QString &formClass);
void buildClientLetter(Report &report, MainAccess &main, const QString &formClass,
                       const QString &body);
// Asks for the letter's text file, then previews the letters; cancelled, the letters go
// without a body. A file that cannot be read stops with an error before anything prints.
void previewClientLetter(MainAccess &main, Table::Dataset &names, const QString &formClass);

// The text of a letter file: UTF-8, or the Windows code page a file of the older program
// was saved in. Throws with the reason when the file cannot be read.
QString readLetterText(const QString &path);

} // namespace Brelvan
