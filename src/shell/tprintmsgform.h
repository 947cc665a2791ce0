#pragma once

#include "platform/report/report.h"

namespace Brelvan {

class MainAccess;

// The help printout: the heading on every page, the text running on over as many A4
// pages as it needs, and a footer with the title, page number and printing time.
class TPrintMsgForm : public Report
{
public:
    explicit TPrintMsgForm(const QString &text);
};

} // namespace Brelvan
