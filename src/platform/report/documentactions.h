#pragma once

#include "platform/report/exporter.h"

namespace Brelvan {

// What is done with a rendered document besides showing and printing it: saving it as a
// file of another format and e-mailing it. Both ask and tell the user through the
// program's dialogs and return the line the status bar shows (empty when nothing was done).

// The path as the user chose it, with the suffix added unless it has it already.
QString withSuffix(const QString &path, const QString &suffix);

// The folder the last report file was saved in or loaded from, for this run.
QString &lastReportFolder();

// The name a document is offered under: its own ("Invoice 36 Tanaka.pdf") or else its
// report title's, without the characters no file name may hold.
QString suggestedFileName(const Document &doc, const QString &suffix);

// Asks for a file, exports the pages of `options` to it in `format`, then opens or e-mails
// it when asked. Failures are told; "Saved ..." when it was written.
QString exportWithDialogs(const Document &doc, ExportFormat format,
                          const ExportOptions &options);

// Writes the document as PDF to a private temporary folder and opens a new message with it
// attached in the user's mail program, to the document's client when it has one. When no
// mail program takes it the user is told and may save the PDF instead.
QString mailDocument(const Document &doc);

} // namespace Brelvan
