// The first start of an installed copy: the question, what each answer leaves in the new
// program folder, and the program that then starts over it.
#include "data/appvalues.h"
#include "data/schema.h"
#include "platform/settings/inifile.h"
#include "platform/settings/userstore.h"
#include "platform/table/database.h"
#include "shell/firststart.h"
#include "testing/fixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Brelvan;
using Brelvan::Testing::Fixture;

namespace {

const QDateTime now(QDate(2026, 3, 15), QTime(9, 30));

AppValues installed(const QString &folder)
{
    AppValues v = AppValues::forFolder(folder);
    v.installedCopy = true;
    return v;
}

QString iniValue(const QString &folder, const char *key)
{
    IniFile ini(QDir(folder).filePath(QStringLiteral("brelvan.INI")));
    return ini.readString(QStringLiteral("Detail"), QLatin1String(key));
}

QString userValue(const QString &folder, const char *name)
{
    UserStore store(QDir(folder).filePath(QStringLiteral("user.conf")));
    QString v;
    store.read(QLatin1String(name), &v);
    return v;
}

int clients(const QString &dataFolder)
{
    auto db = Table::Database::openFolder(dataFolder, brelvanSchema());
    QSqlQuery q = db->exec(QStringLiteral("SELECT count(*) FROM \"Names\""));
    return q.next() ? q.value(0).toInt() : -1;
}

// The Expenses printout of the started program: its column titles and letterhead.
QString expensesPrintout(Fixture &f)
{
    f.start();
    auto *page = f.mainForm()->findChild<QAbstractButton *>(QStringLiteral("ExpensesBtn"));
    if (!page)
        return {};
    QTest::mouseClick(page, Qt::LeftButton);
    return f.reports().isEmpty() ? QString() : f.reports().last().pages.value(0);
}

} // namespace

class TestFirstStart : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void closedQuestionLeavesNothing();
    void existingDataFolder();
    void onlyAnInstalledCopyWithoutItsFolder();
    void shippedFilesKeepTheUsersOwn();
    void installedCopyIsRecognised();
};

void TestFirstStart::answers_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("clientCount");
    QTest::addColumn<QStringList>("letterhead");   // on the first Expenses printout
    QTest::newRow("new business")
        << FirstStartText::NewBusiness << 0
        << QStringList{"Your Company", "Tax TIN or ABN", "Trading Name and Co #"};
    QTest::newRow("demo business")
        << FirstStartText::DemoBusiness << 40
        << QStringList{"Coastline Painting", "53 614 208 377", "T/A Coastline Painting",
                       "(07) 3366 4820", "14 Ashgrove Avenue, Ashgrove, Brisbane QLD 4060",
                       "office@coastlinepainting.example.com.au"};
}

void TestFirstStart::answers()
{
    QFETCH(QString, choice);
    QFETCH(int, clientCount);
    QFETCH(QStringList, letterhead);
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("Tamblow/Brelvan"));
    Fixture f(Fixture::NoDataFolder, folder);
    f.setNow(now);
    f.dialogs().answer(choice);
    QVERIFY(runFirstStart(installed(folder)));
    QCOMPARE(f.dialogs().shown().size(), 1);
    QVERIFY(f.dialogs().shown().first().contains(QDir::toNativeSeparators(folder)));
    QCOMPARE(f.dialogs().entries().first().caption, FirstStartText::Caption);
    QCOMPARE(f.dialogs().entries().first().detail,
             QStringLiteral("New Business\nDemo Business\nOpen Data Folder"));

    QCOMPARE(clients(folder + QStringLiteral("/Data")), clientCount);
    QCOMPARE(iniValue(folder, "DataStr"), QStringLiteral("Data"));
    // what the configuration window would supply for an Australian business
    QCOMPARE(iniValue(folder, "VAT"), QStringLiteral("GST"));
    QCOMPARE(iniValue(folder, "TIN/ABN#"), QStringLiteral("ABN"));
    QCOMPARE(iniValue(folder, "E1"), QStringLiteral("100%"));
    QCOMPARE(iniValue(folder, "I2"), QStringLiteral("SubCon"));
    QCOMPARE(userValue(folder, "R1Str"),
             QStringLiteral("Payable upon reciept of invoice  -  No Statement will be issued."));
    QCOMPARE(userValue(folder, "QdayStr"), QStringLiteral("90"));
    for (const char *file : {"Letters/QuoteSpec.Txt", "Letters/Letter1.Txt", "Logo.JPG",
                             "Letters/Manual.html", "Letters/BAS.xlsx"})
        QVERIFY2(QFile::exists(QDir(folder).filePath(QLatin1String(file))), file);
    QFile letter(QDir(folder).filePath(QStringLiteral("Letters/Letter1.Txt")));
    QVERIFY(letter.open(QIODevice::ReadOnly));
    QCOMPARE(letter.readAll().contains("Coastline"), clientCount > 0);

    // the program starts over it as over any other folder, and prints like a real business
    const QString printout = expensesPrintout(f);
    QVERIFY(f.running());
    QVERIFY2(printout.split(u'\n').contains(QStringLiteral("GST")), qPrintable(printout));
    QVERIFY(!printout.contains(QStringLiteral("VatStr")));
    for (const QString &line : letterhead)
        QVERIFY2(printout.contains(line), qPrintable(line + u'\n' + printout.left(400)));
    f.close();
}

void TestFirstStart::closedQuestionLeavesNothing()
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("Brelvan"));
    Fixture f(Fixture::NoDataFolder, folder);
    f.dialogs().answerCancel();
    QVERIFY(!runFirstStart(installed(folder)));
    QVERIFY(!QFileInfo::exists(folder));
}

void TestFirstStart::existingDataFolder()
{
    Fixture owner;   // a demo data folder made elsewhere
    const QString data = owner.dataFolder();
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("Brelvan"));
    {
        Fixture f(Fixture::NoDataFolder, folder);
        f.setNow(now);
        // a folder without tables is refused and asked again; giving up the chooser goes
        // back to the question
        f.dialogs().answer(FirstStartText::OpenFolder);
        f.dialogs().answer(tmp.path());
        f.dialogs().answerCancel();
        f.dialogs().answer(FirstStartText::OpenFolder);
        f.dialogs().answer(data);
        QVERIFY(runFirstStart(installed(folder)));
        QCOMPARE(f.dialogs().pending(), 0);
        const QStringList errors = f.dialogs().shown(Dialogs::Kind::Error);
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().startsWith(QDir::toNativeSeparators(tmp.path())));
        QCOMPARE(iniValue(folder, "DataStr"), QDir::cleanPath(data));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/Data/Brelvan.db")));
        f.start();
        QVERIFY(f.running());
        QVERIFY(!f.dialogs().shown().contains(QStringLiteral("Sorry, Nobody Home")));
        f.close();
    }
}

void TestFirstStart::onlyAnInstalledCopyWithoutItsFolder()
{
    QTemporaryDir tmp;
    Fixture f(Fixture::NoDataFolder, tmp.path());
    // an existing program folder, even an empty one, is the user's: no question, no files
    QVERIFY(runFirstStart(installed(tmp.path())));
    const QString missing = tmp.filePath(QStringLiteral("Elsewhere"));
    QVERIFY(runFirstStart(AppValues::forFolder(missing)));
    QVERIFY(f.dialogs().entries().isEmpty());
    QVERIFY(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    QVERIFY(!QFileInfo::exists(missing));
    // so "Sorry, Nobody Home" stays what a folder without tables gets
    f.dialogs().answer(false);
    f.start();
    QVERIFY(f.dialogs().shown().contains(QStringLiteral("Sorry, Nobody Home")));
    f.close();
}

void TestFirstStart::shippedFilesKeepTheUsersOwn()
{
    QTemporaryDir shipped, program;
    QVERIFY(copyShippedFiles(QString(), shipped.path()).isEmpty());
    for (const char *file : {"Letters/QuoteSpec.Txt", "Letters/SundrySpec.Txt",
                             "Letters/Letter1.Txt", "Letters/Manual.html", "Logo.JPG"})
        QVERIFY2(QFile::exists(shipped.filePath(QLatin1String(file))), file);
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Letters")));
    QFile own(program.filePath(QStringLiteral("Letters/Letter1.Txt")));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();
    QVERIFY(QFile::setPermissions(shipped.filePath(QStringLiteral("Logo.JPG")),
                                  QFile::ReadOwner | QFile::ReadOther));
    QVERIFY(copyShippedFiles(shipped.path(), program.path()).isEmpty());
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), QByteArray("mine"));
    // the copy of a read-only installed file is the user's to replace
    QVERIFY(QFileInfo(program.filePath(QStringLiteral("Logo.JPG"))).permissions()
            & QFile::WriteOwner);
    QVERIFY(QFile::exists(program.filePath(QStringLiteral("Letters/Manual.html"))));
}

void TestFirstStart::installedCopyIsRecognised()
{
    QTemporaryDir tmp;
    QVERIFY(QDir(tmp.path()).mkpath(QStringLiteral("bin")));
    const QString bin = tmp.filePath(QStringLiteral("bin"));
    QVERIFY(!AppValues::isInstalledCopy(bin));   // a build folder
    QVERIFY(QDir(tmp.path()).mkpath(QStringLiteral("share/brelvan/Letters")));
    QVERIFY(AppValues::isInstalledCopy(bin));    // beside its shipped files
}

QTEST_MAIN(TestFirstStart)
#include "tst_firststart.moc"
