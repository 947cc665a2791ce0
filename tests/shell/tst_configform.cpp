// The configuration window through the real main window: what it shows on opening, what its
// closing stores in memory, in the per-user store and in the INI file, and the failures.

#include "testing/fixture.h"

#include "../recordpagetest.h"
#include "data/appsettings.h"
#include "data/formats.h"
#include "platform/settings/inifile.h"
#include "platform/settings/userstore.h"
#include "shell/tconfigform.h"
#include "shell/tmainform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <functional>

using namespace Brelvan;
using namespace Brelvan::Testing;

namespace {

// The main window shows this message after every close of the configuration window. The tests
// expect it last.
const QString restartMessage = QStringLiteral(
    "If Grid Columns were previously moved, or if you have made configuration changes, then it "
    "will be necessary to re-start this program for those changes to take effect.");

// Configure > Program; act runs on the window once it shows, then "Done" closes it.
void configure(Fixture &f, const std::function<void(TConfigForm &)> &act = {})
{
    bool shown = false;
    // The timer is armed before `trigger()`, so it fires once the modal window's event loop runs.
    // If the active modal window is not a `TConfigForm`, `shown` stays false and the check after
    // `trigger()` fails.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TConfigForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        shown = true;
        if (act)
            act(*form);
        form->findChild<QAbstractButton *>("CloseBtn")->click();
    });
    QAction *program = f.form()->menuAction("Program");
    QVERIFY(program->isEnabled());
    program->trigger();
    QVERIFY(shown);
}

void pick(TConfigForm &form, const char *list, const QString &item)
{
    QComboBox *c = form.list(QLatin1String(list));
    const int i = c->findText(item);
    // Prints the item that was not in the list.
    QVERIFY2(i >= 0, qPrintable(item));
    c->setCurrentIndex(i);
}

QString iniValue(const Fixture &f, const QString &key)
{
    IniFile ini(f.programFolder() + "brelvan.INI");
    return ini.readString("Detail", key, "<none>");
}

QString storedValue(const Fixture &f, const QString &name)
{
    UserStore store(f.programFolder() + "user.conf");
    QString v;
    // `v` stays empty if the read finds nothing.
    store.read(name, &v);
    return v;
}

// Every write fails with a known error string. This lets a test check that the error is passed on
// to the dialog's detail.
class FailingStore final : public UserStore
{
public:
    using UserStore::UserStore;
    bool write(const QString &, const QString &) override
    {
        setErrorString(QStringLiteral("the store is locked"));
        return false;
    }
};

// Fails each file write as a full disk would. It is put in place through `installIniFileFactory`.
class FailingIni final : public IniFile
{
public:
    using IniFile::IniFile;

protected:
    bool writeFile(const QByteArray &, QString *error) override
    {
        *error = QStringLiteral("the disk is full");
        return false;
    }
};

} // namespace

class TestConfigForm : public QObject
{
    Q_OBJECT

private slots:
    // The short date format is process-wide, and `dateFormatWaitsForTheRestart` changes it through
    // a restart. Resetting it after each test keeps later tests on dd/MM/yyyy.
    void cleanup() { setShortDateFormat("dd/MM/yyyy"); }
    void openAndCloseWithoutChanges();
    void titlesApplyAtOnceAndSurviveARestart();
    void listsMapOneToOne_data();
    void listsMapOneToOne();
    void dateFormatWaitsForTheRestart();
    void mailBody();
    void userStoreFailure();
    void iniFailure();
};

void TestConfigForm::openAndCloseWithoutChanges()
{
    Fixture f;
    // The INI and the per-user store are seeded before start, so the window should open showing
    // these values.
    f.writeIni("Detail", "E2", "Tools");
    f.writeIni("Detail", "Period", "1");
    f.writeIni("Detail", "FiscalYr", "Fin");
    f.writeIni("Detail", "Health", "MediBank");
    f.writeIni("Detail", "TIN/ABN#", "ABN");
    f.writeUserValue("I6Str", "Goods");
    f.writeUserValue("QdayStr", "90");
    f.start();
    QStringList boxes;
    configure(f, [&](TConfigForm &form) {
        QCOMPARE(form.windowTitle(), " Configuration");
        QCOMPARE(form.toolTip(),
                 "New configuration settings become fixed when the program is restarted.");
        for (const char *b : {"E1", "E2", "E3", "E6", "I1", "I4", "I6", "I9", "N1", "R1", "Qday",
                              "SuperFund"})
            boxes << form.box(b)->text();
        for (const char *l : {"PeriodSel", "FiscalSel", "DFormat", "TinSel", "VatSel",
                              "HealthSel", "LevySel", "SuperSel", "TFNsel"})
            boxes << form.list(l)->currentText();
    });
    // empty titles get their defaults; VatStr and TaxFileNo are no items: the design choice
    QCOMPARE(boxes, (QStringList{"100%", "Tools", "60%", "Capital", "100", "Sundry", "Goods",
                                 "50", "Alpha",
                                 "Payable upon reciept of invoice  -  No Statement will be "
                                 "issued.",
                                 "90", "", "1 Month", "June - July", "dd/mm/yyyy", "ABN",
                                 "GST", "MediBank", "Levy", "Super", "TFN"}));
    // With no changes, only the restart message is shown.
    QCOMPARE(f.dialogs().shown(), QStringList{restartMessage});
    // After closing, each key is in the INI file and in the main form's held settings with the
    // same value. Keys never seeded, such as E1 and E7, get their defaults.
    const QList<QPair<QString, QString>> ini = {
        {"E1", "100%"},     {"E2", "Tools"},    {"E7", "Tax Free"}, {"I1", "100"},
        {"I5", "Tax Free"}, {"Period", "1"},    {"FiscalYr", "Fin"}, {"Health", "MediBank"},
        {"TIN/ABN#", "ABN"}, {"VAT", "GST"},    {"Levy", "Levy"},   {"TaxFileNo", "TFN"},
        {"DateFormat", "dd/mm/yyyy"},           {"Alpha", "Alpha"}};
    for (const auto &[key, value] : ini) {
        QCOMPARE(iniValue(f, key), value);
        QCOMPARE(f.form()->settings().value(key), value);
    }
    QCOMPARE(storedValue(f, "I6Str"), "Goods");
    QCOMPARE(storedValue(f, "I9Str"), "50");
    QCOMPARE(storedValue(f, "R2Str"), "Thankyou for this payment.");
    QCOMPARE(f.form()->settings().value("QdayStr"), "90");
}

void TestConfigForm::titlesApplyAtOnceAndSurviveARestart()
{
    Fixture f;
    f.start();
    configure(f, [](TConfigForm &form) {
        form.box("N1")->setText("Referral");
        form.box("E1")->setText("Paint");
        form.box("I2")->setText("Labour");
        form.box("SuperFund")->setText("Fund");
        pick(form, "VatSel", "Tax");
        pick(form, "TinSel", "ABN");
        pick(form, "HealthSel", "PhilHealth");
    });
    auto titles = [](Fixture &fx) {
        PageUnderTest clients(fx, "Clients"), expenses(fx, "Expenses"), income(fx, "Income"),
            wages(fx, "Wages");
        return QStringList{clients.titleOf("N1"),   clients.titleOf("Tax"),
                           clients.titleOf("ABN"),  expenses.titleOf("F1"),
                           expenses.titleOf("Tax"), income.titleOf("F2"),
                           wages.titleOf("Health"), wages.titleOf("SuperFund")};
    };
    const QStringList want{"Referral", "Tax", "ABN", "Paint", "Tax", "Labour", "PhilHealth",
                           "Fund"};
    QCOMPARE(titles(f), want);
    f.close();
    // a second start over the same program folder reads them back
    Fixture again(Fixture::Demo, f.programFolder());
    again.start();
    QCOMPARE(titles(again), want);
    // The N1 box is stored under the key "Alpha", so its title follows the N1 text.
    QCOMPARE(again.form()->settings().value("Alpha"), "Referral");
}

void TestConfigForm::listsMapOneToOne_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("whileOpen");
    QTest::addColumn<QString>("stored");
    // Columns are the list, the item picked, the setting key, the held value while the window is
    // open, and the value after it closes.
    QTest::newRow("period") << "PeriodSel" << "6 Months" << "Period" << "6" << "6";
    QTest::newRow("year") << "FiscalSel" << "Calendar" << "FiscalYr" << "Cal" << "Cal";
    QTest::newRow("tax number") << "TinSel" << "TIN" << "TIN/ABN#" << "TIN" << "TIN";
    QTest::newRow("sales tax") << "VatSel" << "Tax" << "VAT" << "Tax" << "Tax";
    // Picking MediBank holds "Medibank" while the window is open, and "MediBank" is stored on
    // close.
    QTest::newRow("health, first item spelled so until closed")
        << "HealthSel" << "MediBank" << "Health" << "Medibank" << "MediBank";
    QTest::newRow("levy") << "LevySel" << "SSS" << "Levy" << "SSS" << "SSS";
    QTest::newRow("super") << "SuperSel" << "PAG-IBIG" << "Super" << "PAG-IBIG" << "PAG-IBIG";
    QTest::newRow("tax file number") << "TFNsel" << "TIN" << "TaxFileNo" << "TIN" << "TIN";
}

void TestConfigForm::listsMapOneToOne()
{
    QFETCH(QString, list);
    QFETCH(QString, item);
    QFETCH(QString, setting);
    Fixture f(Fixture::EmptyTables);
    f.start();
    QString whileOpen;
    configure(f, [&](TConfigForm &form) {
        // The period list has three items and every other list has two.
        QCOMPARE(form.list(list)->count(), list == QLatin1String("PeriodSel") ? 3 : 2);
        pick(form, qPrintable(list), item);
        // the held setting changes at once: the next period stamp uses it
        whileOpen = f.form()->settings().value(setting);
    });
    // `QTEST` compares against the named column of the current data row.
    QTEST(whileOpen, "whileOpen");
    QTEST(f.form()->settings().value(setting), "stored");
    QTEST(iniValue(f, setting), "stored");
}

void TestConfigForm::dateFormatWaitsForTheRestart()
{
    Fixture f(Fixture::EmptyTables);
    f.start();
    configure(f, [](TConfigForm &form) { pick(form, "DFormat", "mm/dd/yyyy"); });
    // A date format change adds its own warning, which comes before the restart message.
    QCOMPARE(f.dialogs().shown(),
             (QStringList{"The Program will need to be CLOSED and RE-STARTED if the Date Format "
                          "has been changed.\r\n\r\n(Set all preferences, close this form, then "
                          "close and re-start the software.)",
                          restartMessage}));
    // The INI file takes the new format at once.
    QCOMPARE(iniValue(f, "DateFormat"), "mm/dd/yyyy");
    // the window is active again, and dates keep the format they started with
    QApplication::setActiveWindow(f.mainForm());
    QCoreApplication::processEvents();
    // 4 March is still written day first, "04/03/2026", because the old format holds until a
    // restart. After the restart it becomes "03/04/2026".
    QCOMPARE(shortDate(QDate(2026, 3, 4)), "04/03/2026");
    f.close();
    Fixture again(Fixture::EmptyTables, f.programFolder());
    again.start();
    QCOMPARE(shortDate(QDate(2026, 3, 4)), "03/04/2026");
}

// The text of a document's e-mail: a default until the user writes their own.
void TestConfigForm::mailBody()
{
    Fixture f;
    f.start();
    const QString standard =
        QStringLiteral("Please find the attached document. Thank you for your business.");
    QString shown;
    configure(f, [&](TConfigForm &form) {
        shown = form.box("MailBody")->text();
        form.box("MailBody")->setText("Thanks for your business - Dan");
    });
    // With nothing stored, the window shows the default text.
    QCOMPARE(shown, standard);
    QCOMPARE(storedValue(f, "MailBodyStr"), "Thanks for your business - Dan");
    QCOMPARE(f.form()->settings().value("MailBodyStr"), "Thanks for your business - Dan");
    f.close();
    Fixture again(Fixture::Demo, f.programFolder());
    again.start();
    QCOMPARE(again.form()->settings().value("MailBodyStr"), "Thanks for your business - Dan");
}

void TestConfigForm::userStoreFailure()
{
    Fixture f(Fixture::EmptyTables);
    f.start();
    FailingStore failing(f.programFolder() + "user.conf");
    // The failing store is installed after start, so the fixture's start used the real store.
    installUserStore(&failing);
    configure(f, [](TConfigForm &form) { form.box("I9")->setText("65"); });
    f.use();
    const QString message = "Config Registry Exception 01: Information Saving Failed.";
    // One error dialog with a fixed message, whose detail carries the store's own error text.
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error), QStringList{message});
    QVERIFY(f.dialogs().detailOf(message).contains("the store is locked"));
    // the INI file is still written, and the main window still says its piece
    QCOMPARE(iniValue(f, "E1"), "100%");
    QCOMPARE(f.dialogs().shown().last(), restartMessage);
    // The held setting changes even though the store write failed.
    QCOMPARE(f.form()->settings().value("I9Str"), "65");
}

void TestConfigForm::iniFailure()
{
    Fixture f(Fixture::EmptyTables);
    f.start();
    installIniFileFactory([](const QString &path) { return std::make_unique<FailingIni>(path); });
    configure(f, [](TConfigForm &form) { pick(form, "DFormat", "mm/dd/yyyy"); });
    // Resetting the factory right after closing keeps later file writes real.
    installIniFileFactory({});
    const QString message = "Exception: IniFile Write Error.";
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error), QStringList{message});
    QVERIFY(f.dialogs().detailOf(message).contains("the disk is full"));
    // the date format falls back for the run; the per-user values were written
    QCOMPARE(f.form()->settings().value("DateFormat"), "dd/mm/yyyy");
    QCOMPARE(iniValue(f, "DateFormat"), "<none>");
    QCOMPARE(storedValue(f, "I9Str"), "50");
}

BRELVAN_TEST_MAIN(TestConfigForm)
#include "tst_configform.moc"
