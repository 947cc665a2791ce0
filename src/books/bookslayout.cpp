/*
 * Builds the two fixed descriptions each bookkeeping page is made from. A PageSpec holds the grid
 * columns, the chooser and sort lists, and the names of the controls both pages share. A
 * BooksLayout holds the page's own buttons, footer boxes, money fields, copy lists, messages and
 * chart colours. sharedSpec derives the common control names from the dataset name and a short
 * prefix, and the per-page makers add the rest. Each description is built once, on first use, into
 * a function-local static, and callers hold references to it. The names are object names that
 * other code finds controls by, so a changed name must still match on both sides.
 */
#include "books/bookslayout.h"

#include "data/recordamounts.h"

namespace Brelvan {

namespace {

using Tint = ColumnSpec::Tint;

// The title is set only when one is given; the tint defaults to None.
ColumnSpec column(const char *field, int width, const char *title = nullptr,
                  Tint tint = Tint::None)
{
    ColumnSpec c;
    c.field = QString::fromLatin1(field);
    if (title)
        c.title = QString::fromLatin1(title);
    c.tint = tint;
    c.width = width;
    return c;
}

// A 65-wide money column whose header text comes from the named setting instead of a fixed title.
ColumnSpec titled(const char *field, const char *setting)
{
    ColumnSpec c = column(field, 65);
    c.titleSetting = QString::fromLatin1(setting);
    return c;
}

// Both pages use the same tax column: its header comes from the "VAT" setting, and it is tinted
// with navy text.
ColumnSpec taxColumn()
{
    ColumnSpec c = titled("Tax", "VAT");
    c.tint = Tint::Tinted;
    c.navyText = true;
    return c;
}

// What both pages' descriptions share; the names of the controls follow the page.
PageSpec sharedSpec(const QString &page, Page id, const QString &dataset,
                    const QString &short_)
{
    PageSpec s;
    s.page = page;
    s.id = id;
    s.dataset = dataset;
    // Only "Expend" is stored under a different table name, "Expense"; "Income" is both. Example:
    // sharedSpec with "Expend" and "Exp" gives ExpendGrid, ExpHeadPanel, FlashExp and TotExpBtn.
    s.table = dataset == QLatin1String("Expend") ? QStringLiteral("Expense") : dataset;
    s.grid = dataset + QStringLiteral("Grid");
    s.headPanel = short_ + QStringLiteral("HeadPanel");
    s.subHeadPanel = short_ + QStringLiteral("SubHead");
    s.footer = dataset + QStringLiteral("Footer");
    s.fieldChooser = dataset + QStringLiteral("Sel");
    s.filterEdit = dataset + QStringLiteral("Filter");
    s.sortChooser = dataset + QStringLiteral("Combo");
    s.toggle = dataset + QStringLiteral("Toggle");
    s.flashLabel = QStringLiteral("Flash") + short_;
    s.navigator = short_ + QStringLiteral("Navigator");
    s.navigatorButtons = {"first", "last", "insert", "delete", "post", "cancel", "refresh"};
    s.notesMemo = QStringLiteral("Note") + short_;
    s.notesHint = QStringLiteral("Double click to append Date and Time.");
    s.tagAllButton = QStringLiteral("Tag") + dataset + QStringLiteral("Btn");
    s.clearTagsButton = QStringLiteral("Clr") + dataset + QStringLiteral("TagsBtn");
    s.reverseTagsButton = QStringLiteral("Swap") + short_ + QStringLiteral("Btn");
    s.sumButton = QStringLiteral("Tot") + short_ + QStringLiteral("Btn");
    s.clearFlips = true;
    s.reverseFlips = true;
    s.clearGoesToLast = true;
    s.startSortItem = -1;
    // Column index 4 is the Date column in both pages' column lists below.
    s.dateDefaults = {{4, QStringLiteral("Date")}};
    return s;
}

PageSpec makeExpensesSpec()
{
    PageSpec s = sharedSpec(QStringLiteral("Expenses"), Page::Expenses, QStringLiteral("Expend"),
                            QStringLiteral("Exp"));
    // Year and Period are grey and the Summary header sits over the Bank field, while F1 to F6
    // take their headers from the E1 to E6 settings.
    s.columns = {column("Tag", 28),      column("Bus", 60),
                 column("Code", 75),     column("Cat", 75),
                 column("Date", 80),     column("Expense", 160),
                 column("Supplier", 150), column("Year", 42, nullptr, Tint::Grey),
                 column("Period", 45, nullptr, Tint::Grey), column("Invoice", 80),
                 column("PaidBy", 70),   column("Bank", 75, "Summary", Tint::Tinted),
                 taxColumn(),            column("Office", 65),
                 column("Other", 65),    column("Phone", 65),
                 titled("F1", "E1"),     titled("F2", "E2"),
                 titled("F3", "E3"),     titled("F4", "E4"),
                 titled("F5", "E5"),     titled("F6", "E6"),
                 column("F7", 65, "Tax Free", Tint::Navy)};
    s.chooserItems = {"Bus",    "Cat",    "Code",  "Expense", "Office",   "Other",
                      "PaidBy", "Period", "Phone", "Summary", "Supplier", "Year"};
    // Each entry maps a chooser item to its field; "Summary" filters the Bank field.
    s.chooserFields = {{"Bus", "Bus"},
                       {"Cat", "Cat"},
                       {"Code", "Code"},
                       {"Expense", "Expense"},
                       {"Office", "Office", true, 13},
                       {"Other", "Other", true, 14},
                       {"PaidBy", "PaidBy"},
                       {"Period", "Period"},
                       {"Phone", "Phone", true, 15},
                       {"Summary", "Bank", true, 11},
                       {"Supplier", "Supplier"},
                       {"Year", "Year"}};
    // Each entry maps the text shown in the sort chooser to the field list to order by.
    // "Accounting" (Bus, Code, Cat, Date) is the order the grouped report's hint names.
    s.sortItems = {{"Accounting", "Bus,Code,Cat,Date"},
                   {"Bus,Date", "Bus,Date"},
                   {"Cat,Date", "Cat,Date"},
                   {"Code,Date", "Code,Date"},
                   {"Date,Bus,Expense,Supplier,Invoice", "Date,Bus,Expense,Supplier,Invoice"},
                   {"Expense,Date", "Expense,Date"},
                   {"Invoice", "Invoice"},
                   {"PaidBy,Date", "PaidBy,Date"},
                   {"Summary,Date", "Bank,Date"},
                   {"Supplier,Date", "Supplier,Date"}};
    // The default order is the same field list as the "Date,Bus,Expense,Supplier,Invoice" sort
    // item.
    s.defaultOrderBy = QStringLiteral("Date,Bus,Expense,Supplier,Invoice");
    // The Expenses page applies the selection after tagging all records; Income sets Nothing here.
    s.afterTagAll = PageSpec::AfterTagAll::ApplySelection;
    return s;
}

PageSpec makeIncomeSpec()
{
    PageSpec s = sharedSpec(QStringLiteral("Income"), Page::Income, QStringLiteral("Income"),
                            QStringLiteral("Inc"));
    s.columns = {column("Tag", 28),       column("Bus", 60),
                 column("Code", 75),      column("Cat", 75),
                 column("Date", 80),      column("Year", 42, nullptr, Tint::Grey),
                 column("Period", 45, nullptr, Tint::Grey), column("InvoiceNo", 60, "Ref No"),
                 column("OrderNo", 75),   column("OrderDate", 80),
                 column("Incom", 160, "Income"), column("Sourc", 150, "Source"),
                 column("ABN", 90),       column("PaidBy", 70),
                 column("Bank", 75, "Summary", Tint::Tinted), taxColumn(),
                 column("Interest", 65),  column("Sales", 65),
                 titled("F1", "I1"),      titled("F2", "I2"),
                 titled("F3", "I3"),      titled("F4", "I4"),
                 column("F5", 65, "Tax Free", Tint::Navy)};
    s.chooserItems = {"Bus",    "Cat",   "Code",   "Income",  "PaidBy",
                      "Period", "Sales", "Source", "Summary", "Year"};
    // The Income, Source and Summary items map to the differently named fields Incom, Sourc and
    // Bank.
    s.chooserFields = {{"Bus", "Bus"},
                       {"Cat", "Cat"},
                       {"Code", "Code"},
                       {"Income", "Incom"},
                       {"PaidBy", "PaidBy"},
                       {"Period", "Period"},
                       {"Sales", "Sales", true, 17},
                       {"Source", "Sourc"},
                       {"Summary", "Bank", true, 14},
                       {"Year", "Year"}};
    // Several sort items here show text that differs from their fields: "Date" orders by five
    // fields, and "RefNo" orders by InvoiceNo.
    s.sortItems = {{"Accounting", "Bus,Code,Cat,Date"},
                   {"Bus,Date", "Bus,Date"},
                   {"Cat,Date", "Cat,Date"},
                   {"Code,Date", "Code,Date"},
                   {"Date", "Date,Bus,Incom,Sourc,InvoiceNo"},
                   {"Income,Date", "Incom,Date"},
                   {"RefNo", "InvoiceNo"},
                   {"OrderDate", "OrderDate"},
                   {"OrderNo", "OrderNo"},
                   {"PaidBy,Date", "PaidBy,Date"},
                   {"Source,Date", "Sourc,Date"},
                   {"Summary,Date", "Bank,Date"}};
    s.defaultOrderBy = QStringLiteral("Date,Bus,Incom,Sourc,InvoiceNo");
    s.afterTagAll = PageSpec::AfterTagAll::Nothing;
    return s;
}

// A box with fixed label text and no label name or setting, so applyLabels never touches it. An
// empty field makes it the count box, and "*" makes it the total.
FooterBox box(const char *edit, const char *label, const char *field, const char *hint = "")
{
    return {QString::fromLatin1(edit), QString::fromLatin1(label), {}, {},
            QString::fromLatin1(field), QString::fromLatin1(hint)};
}

// A box whose label text is filled from the setting, with its label recorded under labelName so
// applyLabels and labelText can find it.
FooterBox named(const char *edit, const char *labelName, const char *setting,
                const char *field, const char *hint = "")
{
    return {QString::fromLatin1(edit), {}, QString::fromLatin1(labelName),
            QString::fromLatin1(setting), QString::fromLatin1(field), QString::fromLatin1(hint)};
}

// A box with the fixed "Tax Free" text that is still recorded under labelName, so labelText
// resolves it, but it has no setting for applyLabels to use.
FooterBox taxFree(const char *edit, const char *labelName, const char *field)
{
    return {QString::fromLatin1(edit), QStringLiteral("Tax Free"), QString::fromLatin1(labelName),
            {}, QString::fromLatin1(field), {}};
}

const QString changeMe = QStringLiteral("Change Me");

BooksLayout makeExpensesLayout()
{
    BooksLayout l;
    l.noun = QStringLiteral("Expense");
    l.diaryButton = QStringLiteral("ExpToDiaryBtn");
    l.repeatButton = QStringLiteral("RepeatExpBtn");
    l.plusChooser = QStringLiteral("PlusExp");
    l.plusHint = QStringLiteral("Recurring Expenses : Replicate current record by this # of days");
    l.listReportButton = QStringLiteral("ExpensesBtn");
    l.listReportHint = QStringLiteral("Expense Report - sorted as per Grid.");
    l.groupReportButton = QStringLiteral("ExpGrpBtn");
    l.groupReportHint = QStringLiteral("Grouped Expense Report - Use for Accounting - sorted by "
                                       "Accounting Order.");
    l.copyButton = QStringLiteral("ExpCopyBtn");
    l.splitButton = QStringLiteral("GSTBtn");
    l.rateEdit = QStringLiteral("Apply");
    l.rateHint = QStringLiteral("Percentage Rate to use for GST.");
    l.addButton = QStringLiteral("AddGSTBtn");
    l.recordEdits = {{"ExpDate", "Date"},
                     {"ExpInvoice", "Invoice"},
                     {"ExpExpense", "Expense"},
                     {"ExpSupplier", "Supplier"}};
    l.listButton = QStringLiteral("ListExpBtn");
    l.searchButton = QStringLiteral("ExpNoteSrchBtn");
    l.nextButton = QStringLiteral("ExpNextNoteBtn");
    l.taxationButton = QStringLiteral("TaxnBtn1");
    l.pieButton = QStringLiteral("GraphExpBtn");
    l.barButton = QStringLiteral("GraphExpBtn2");
    // The order here is the footer's order on screen: 14 boxes make two rows of 7, so the total,
    // tax and summary boxes end the second row.
    l.footer = {box("NoExp", "No.", ""),
                box("OfficeExp", "Office", "Office"),
                box("OtherExp", "Other", "Other"),
                box("PhoneExp", "Phone", "Phone"),
                named("EdF1", "LabF1", "E1", "F1"),
                named("EdF2", "LabF2", "E2", "F2"),
                named("EdF3", "LabF3", "E3", "F3"),
                named("EdF4", "LabF4", "E4", "F4"),
                named("EdF5", "LabF5", "E5", "F5"),
                named("EdF6", "LabF6", "E6", "F6"),
                taxFree("EdF7", "LabF7", "F7"),
                box("TotalExp", "Total Expenses", "*", "Total Expense (Excluding Tax)"),
                named("GSTExp", "ExpTaxLabel", "VAT", "Tax",
                      "Total Tax Expense paid to Tax Dept - EXCLUDED FROM TOTAL EXPENSE."),
                box("BankExp", "Summary", "Bank", "Total of Summary field ( = Bank Statement)")};
    // The Bank and Tax fields come first, ahead of the page's amount fields.
    l.amounts = expenseAmountFields();
    l.repeatMoney = QStringList{"Bank", "Tax"} + l.amounts;
    l.replicated = {"Supplier", "PaidBy"};
    l.repeated = {"Expense", "Supplier", "PaidBy"};
    l.nameField = QStringLiteral("Expense");
    l.partyField = QStringLiteral("Supplier");
    l.changeMeField = QStringLiteral("Expense");
    l.allocateMessage = QStringLiteral("Allocate Expense");
    l.inconsistentWarning = QStringLiteral(
        "Expense Summary (Banked) amount did not equate with sum of expense columns. on the "
        "last record.\r\n\r\nTHE RECORD MUST BE CORRECTED or the program may function "
        "incorrectly.\r\n\r\nAfter editing a record, click either the \"Copy\", \"Add\" or "
        "\"Split\" button.");
    // Chart columns are keyed by footer label: plain labels by their text, and settings-named
    // labels by their label name, which BooksFooter::labelText turns into the shown text.
    l.chartColumns = {{"Office", Qt::red},          {"Other", Qt::blue},
                      {"Phone", QColor(0, 0x80, 0)}, {"LabF1", QColor(0x80, 0x80, 0)},
                      {"LabF2", Qt::cyan},          {"LabF3", QColor(0, 0xFF, 0)},
                      {"LabF4", Qt::magenta},       {"LabF5", QColor(0xC0, 0xC0, 0xC0)},
                      {"LabF6", QColor(0, 0x80, 0x80)}, {"LabF7", QColor(0x80, 0, 0x80)}};
    l.dualFilterCommand = QStringLiteral("Expenses Dual Field Filtering");
    l.stage2Caption = QStringLiteral(" Dual Field Filtering  - STAGE 2");
    return l;
}

BooksLayout makeIncomeLayout()
{
    BooksLayout l;
    l.income = true;
    l.noun = QStringLiteral("Income");
    l.diaryButton = QStringLiteral("IncToDiaryBtn");
    l.repeatButton = QStringLiteral("RepeatIncBtn");
    l.plusChooser = QStringLiteral("PlusInc");
    l.plusHint = QStringLiteral("Recurring Income : Replicate current record by this # of days");
    l.listReportButton = QStringLiteral("IncomeBtn");
    l.listReportHint = QStringLiteral("Income Report - sorted as per Grid.");
    l.groupReportButton = QStringLiteral("IncGrpBtn2");
    l.groupReportHint = QStringLiteral("Grouped Income Report - Use for Accounting - sorted by "
                                       "Accounting Order.");
    l.copyButton = QStringLiteral("IncCopyBtn");
    l.splitButton = QStringLiteral("SplitIncGSTBtn");
    l.rateEdit = QStringLiteral("ApplyInc");
    l.rateHint = QStringLiteral("Percentage Rate to use for Tax.");
    l.addButton = QStringLiteral("AddIncGSTBtn");
    l.withHoldButton = QStringLiteral("WithHoldBtn");
    l.recordEdits = {{"IncDate", "Date"}, {"IncIncom", "Incom"}, {"IncSourc", "Sourc"}};
    l.listButton = QStringLiteral("ListIncBtn");
    l.searchButton = QStringLiteral("IncNoteSrchBtn");
    l.nextButton = QStringLiteral("IncNextNoteBtn");
    l.taxationButton = QStringLiteral("TaxnBtn2");
    l.pieButton = QStringLiteral("GraphIncBtn");
    l.barButton = QStringLiteral("GraphIncBtn2");
    // The Income footer has 11 boxes here; the BooksFooter constructor appends the two balance
    // boxes because income is set.
    l.footer = {box("NoInc", "No.", ""),
                box("InterestInc", "Interest", "Interest"),
                box("Sales", "Sales", "Sales"),
                named("SpareInc1", "Spare1", "I1", "F1"),
                named("SpareInc2", "Spare2", "I2", "F2"),
                named("SpareInc3", "Spare3", "I3", "F3"),
                named("SpareInc4", "Spare4", "I4", "F4"),
                taxFree("SpareInc5", "Spare5", "F5"),
                box("TotalInc", "Total Income", "*"),
                named("IncGST", "IncTaxLabel", "VAT", "Tax"),
                box("BankInc", "Summary", "Bank")};
    // These names are set only for the income layout, so only an income BooksFooter creates the
    // balance boxes and fills them in showBalances.
    l.balanceEdit = QStringLiteral("Balance");
    l.taxBalanceEdit = QStringLiteral("GSTBal");
    l.amounts = incomeAmountFields();
    // The same order as on Expenses, with Bank and Tax first, then the income amount fields.
    l.repeatMoney = QStringList{"Bank", "Tax"} + l.amounts;
    l.replicated = {"Sourc", "ABN", "PaidBy"};
    l.repeated = {"Incom", "Sourc", "ABN", "PaidBy"};
    l.nameField = QStringLiteral("Incom");
    l.partyField = QStringLiteral("Sourc");
    l.changeMeField = QStringLiteral("Incom");
    l.allocateMessage = QStringLiteral("Allocate Income");
    l.inconsistentWarning = QStringLiteral(
        "Income Summary amount did not equate with sum of income columns on the last "
        "record.\r\n\r\nTHE RECORD MUST BE CORRECTED or the program may function "
        "incorrectly.\r\n\r\nAfter editing the record, click one of the \"Copy\", \"Add\", "
        "\"Split\" or \"With-Held\" buttons.");
    l.chartColumns = {{"Interest", QColor(0, 0x80, 0x80)}, {"Sales", Qt::red},
                      {"Spare1", Qt::blue},                {"Spare2", Qt::cyan},
                      {"Spare3", QColor(0, 0xFF, 0)},      {"Spare4", Qt::magenta},
                      {"Spare5", QColor(0, 0x80, 0)}};
    l.dualFilterCommand = QStringLiteral("Income Dual Field Filtering");
    l.stage2Caption = QStringLiteral(" Dual Field Filtering  -  STAGE 2");
    return l;
}

} // namespace

const BooksLayout &expensesLayout()
{
    // A function-local static is built on the first call, once even across threads, and lives
    // until the program exits, so the returned reference never dangles.
    static const BooksLayout layout = makeExpensesLayout();
    return layout;
}

const BooksLayout &incomeLayout()
{
    static const BooksLayout layout = makeIncomeLayout();
    return layout;
}

const PageSpec &expensesPageSpec()
{
    // Built the same way, so BooksFooter can keep a reference to a layout while the layout
    // outlives it.
    static const PageSpec spec = makeExpensesSpec();
    return spec;
}

const PageSpec &incomePageSpec()
{
    static const PageSpec spec = makeIncomeSpec();
    return spec;
}

} // namespace Brelvan
