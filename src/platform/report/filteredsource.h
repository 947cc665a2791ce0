/*
 * Wraps another ReportSource and hides the rows that `keep` rejects. first() and next() move the
 * wrapped source and then advance it past every rejected row, so eof() and value() read straight
 * through to whichever row it now stands on.
 */
#pragma once

#include "platform/report/reportsource.h"

#include <functional>

namespace Brelvan {

// The rows of another source that `keep` accepts, in their order.
class FilteredSource final : public ReportSource
{
public:
    using Keep = std::function<bool(const ReportSource &row)>;

    FilteredSource(ReportSource &rows, Keep keep) : m_rows(rows), m_keep(std::move(keep)) {}

    void first() override
    {
        m_rows.first();
        skip();
    }
    void next() override
    {
        m_rows.next();
        skip();
    }
    bool eof() const override { return m_rows.eof(); }
    QVariant value(const QString &field) const override { return m_rows.value(field); }

private:
    void skip()
    {
        while (!m_rows.eof() && !m_keep(m_rows))
            m_rows.next();
    }

    ReportSource &m_rows;
    Keep m_keep;
};

} // namespace Brelvan
