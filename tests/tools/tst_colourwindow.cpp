/*
 * Tests the colour window: picks show at once in its own sample, Quit leaves the main window and
 * stored settings as they were, and Save applies to every grid and head panel and is stored so
 * that a restarted program reads it back. Each test reaches the modal window through
 * inColourWindow. It queues its work on a zero timer before triggering the menu action, because
 * trigger does not return until the modal window closes.
 */
#include "testing/fixture.h"

#include "platform/settings/userstore.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/gradientpanel.h"
#include "shell/tmainform.h"
#include "tools/colorbox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTimer>

using namespace Brelvan;
using Brelvan::Testing::Fixture;

namespace {

// Opens Configure > Colors, runs act on the window, and leaves it with the button named.
void inColourWindow(Fixture &f, const std::function<void(QWidget *)> &act, const char *button)
{
    // Stays false unless the queued work found the right window, so QVERIFY(ran) fails once
    // trigger returns if the window never opened.
    bool ran = false;
    QTimer::singleShot(0, [&] {
        QWidget *w = QApplication::activeModalWidget();
        // The name check tells the colour window apart from any other modal window. A wrong window
        // is closed so that trigger returns and the test does not hang.
        if (!w || w->objectName() != QLatin1String("TColourForm")) {
            QTest::qFail("the colour window did not open", __FILE__, __LINE__);
            if (w)
                w->close();
            return;
        }
        ran = true;
        // act runs first, so every pick is made before the closing button is clicked.
        act(w);
        w->findChild<QAbstractButton *>(button)->click();
    });
    f.form()->menuAction("Colors")->trigger();
    QVERIFY(ran);
}

void chooseItem(QWidget *w, int box, const QString &item)
{
    // Boxes are found by number: box 4 is looked up as "ColorBox4".
    auto *b = w->findChild<ColorBox *>(QStringLiteral("ColorBox%1").arg(box));
    const int i = b->findText(item);
    QVERIFY2(i >= 0, qPrintable(item));
    b->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's pick, so it is
    // emitted here to run the same handlers a pick would.
    emit b->activated(i);
}

QColor alternateRows(Fixture &f, const char *grid)
{
    return f.mainForm()->findChild<DataGrid *>(grid)->alternateColor();
}

// teal is the colour the "Teal" item is expected to give.
const QColor teal(0x00, 0x80, 0x80);
const QColor custom(0x12, 0x34, 0x56);

} // namespace

class TestColourWindow : public QObject
{
    Q_OBJECT

private slots:
    void quitChangesNothing()
    {
        Fixture f;
        f.start();
        // Values taken before the window opens, to prove Quit changed none of them.
        const QColor before = alternateRows(f, "NamesGrid");
        const QColor head = f.mainForm()->findChild<GradientPanel *>("ExpHeadPanel")->startColor();
        inColourWindow(f, [](QWidget *w) {
            chooseItem(w, 1, "Maroon");
            chooseItem(w, 4, "Teal");
            // the sample follows at once
            QCOMPARE(w->findChild<GradientPanel *>("HeadPanel")->startColor(),
                     QColor(0x80, 0, 0));
            // the hint of the control under the mouse shows on the window's own status bar
            auto *save = w->findChild<QAbstractButton *>("SaveBtn");
            // Qt sends a status tip event like this one when the mouse rests over a control; the
            // window must show it on its own status bar, not the main form's.
            QStatusTipEvent tip(save->statusTip());
            QApplication::sendEvent(save, &tip);
            QVERIFY(!save->statusTip().isEmpty());
            QCOMPARE(w->findChild<QStatusBar *>("StatusBar1")->currentMessage(),
                     save->statusTip());
        }, "QuitBtn");
        QCOMPARE(alternateRows(f, "NamesGrid"), before);
        QCOMPARE(f.mainForm()->findChild<GradientPanel *>("ExpHeadPanel")->startColor(), head);
        // The setting in memory keeps its earlier value after Quit.
        QCOMPARE(f.form()->settings().value("Grad4Str"), QStringLiteral("$00FF9191"));
        QString stored;
        // The user store holds no saved value for Grad4Str after Quit.
        QVERIFY(userStore().read("Grad4Str", &stored));
        QVERIFY(stored.isEmpty());
    }

    void saveAppliesAtOnceAndReadsBackTheSame()
    {
        // Both fixtures use this one program folder, so the second sees what the first saved.
        QTemporaryDir program;
        {
            Fixture f(Fixture::Demo, program.path());
            f.start();
            // Queued answer for the colour dialog that "Other colour ..." opens.
            f.dialogs().answer(custom);
            inColourWindow(f, [](QWidget *w) {
                chooseItem(w, 1, "Navy");
                chooseItem(w, 3, "Other colour ...");
                chooseItem(w, 4, "Teal");
            }, "SaveBtn");
            // every grid's alternate rows and every head panel, at once
            QCOMPARE(alternateRows(f, "NamesGrid"), teal);
            QCOMPARE(alternateRows(f, "ExpendGrid"), teal);
            QCOMPARE(f.mainForm()->findChild<GradientPanel *>("ClientHead")->startColor(),
                     QColor(0, 0, 0x80));
            QCOMPARE(f.mainForm()->findChild<GradientPanel *>("CalHead")->startColor(),
                     QColor(0, 0, 0x80));
            QCOMPARE(f.mainForm()->findChild<DataGrid *>("ExpendGrid")->backgroundColor(),
                     custom);
            // a named colour by its name, a custom one in hexadecimal
            QString stored;
            QVERIFY(userStore().read("Grad4Str", &stored));
            QCOMPARE(stored, QStringLiteral("clTeal"));
            QVERIFY(userStore().read("Grad3Str", &stored));
            // The custom colour 0x12, 0x34, 0x56 is stored as $00 followed by its bytes in reverse
            // order: 56, 34, 12.
            QCOMPARE(stored, QStringLiteral("$00563412"));
            // Closed before a second fixture starts on the same folder.
            f.close();
        }
        Fixture again(Fixture::Demo, program.path());
        again.start();
        QCOMPARE(again.form()->settings().color("Grad4Str"), teal);
        QCOMPARE(again.form()->settings().color("Grad3Str"), custom);
        QCOMPARE(alternateRows(again, "NamesGrid"), teal);
        // The window opens showing the stored picks, by name for a named colour and by value for a
        // custom one.
        inColourWindow(again, [](QWidget *w) {
            QCOMPARE(w->findChild<ColorBox *>("ColorBox4")->currentText(),
                     QStringLiteral("Teal"));
            QCOMPARE(w->findChild<ColorBox *>("ColorBox3")->color(), custom);
        }, "QuitBtn");
    }
};

BRELVAN_TEST_MAIN(TestColourWindow)
#include "tst_colourwindow.moc"
