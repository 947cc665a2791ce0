#pragma once

#include "data/ui/recordpage.h"
#include "trade/quotecalc.h"

#include <optional>

namespace Brelvan {

class NotesMemo;
class PaintPage;
class QuotePanel;

// The Quotes page: the quotes list on the shared record page, with the quote's Spec text
// beside its generated pricing notes, and under them the quote inputs that price the next
// quote from the paints picked on the Paint page.
class QuotesPage : public RecordPage
{
    Q_OBJECT

public:
    explicit QuotesPage(MainAccess &main);

    NotesMemo *specMemo() const { return m_specs; }
    QuotePanel *panel() const { return m_panel; }
    PaintPage *paintPage() const;

    // The add-on calculation: the price of the inputs and the Paint page's slots, shown.
    QuoteAddOn recompute();
    // The Quote button: a new quote from the client, the slots and the inputs.
    void makeQuote();
    // The saved quote: the inputs and the specification kept for the next time.
    void saveQuote();
    // The tagged paints picked on the Paint page and the saved quote loaded.
    void loadQuote();
    void sendToDiary();
    void printQuotation();
    void printDetails();
    // The Demo menu's "Quoting".
    void runDemo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyOwnColours();
    void buildTools();
    void readSpecFiles();
    void entered();
    QString tempSpecFile() const;

    NotesMemo *m_specs = nullptr;
    QuotePanel *m_panel = nullptr;
    ShapeButton *m_quoteBtn = nullptr;
    ShapeButton *m_quoteRpt = nullptr;
    ShapeButton *m_detailRpt = nullptr;
    ShapeButton *m_save = nullptr;
    ShapeButton *m_load = nullptr;
    ShapeButton *m_diary = nullptr;
};

QuotesPage *createQuotesPage(MainAccess &main);

// The quotation for the client and the detailed quote for the business's records, one
// quote after another over the Quote query as it stands.
void previewQuotation(MainAccess &main, Table::Dataset &quotes);
void previewQuoteDetails(MainAccess &main, Table::Dataset &quotes);

// The lines of a text file in the program's Letters folder; nothing when it is missing.
// Throws when it cannot be read.
std::optional<QStringList> readLinesFile(const QString &path);
// Writes lines to a file, one a line; throws when it cannot be written whole.
void writeLinesFile(const QString &path, const QStringList &lines);

} // namespace Brelvan
