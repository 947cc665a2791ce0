/*
 * Shows four ColorBox pickers, one for each stored colour from key(1) to key(4), and repaints a
 * sample made of this window's own head, labels and buttons each time a colour is chosen. Nothing
 * reaches the rest of the program until Save. Save writes the four colours into the settings,
 * emits settingsChanged so the other windows repaint, stores the colours in the user store and
 * closes with accept. Quit rejects and leaves the settings as they were.
 */
#include "tools/tcolourform.h"

#include "data/appsettings.h"
#include "data/ui/mainaccess.h"
#include "data/ui/mainevents.h"
#include "platform/desktop/dialogs.h"
#include "platform/settings/userstore.h"
#include "platform/widgets/gradientpanel.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/shapebutton.h"
#include "tools/colorbox.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

namespace Brelvan {

namespace {

// Settings name of box n, counted from 1: key(3) gives "Grad3Str". Box n is kept at m_boxes[n -
// 1].
QString key(int n)
{
    return QStringLiteral("Grad%1Str").arg(n);
}

// A QLabel paints no background of its own, so autoFillBackground has to be set for the palette's
// Window colour to show.
void setBackground(QLabel *label, const QColor &c)
{
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, c);
    label->setPalette(p);
}

} // namespace

TColourForm::TColourForm(MainAccess &main, QWidget *parent) : QDialog(parent), m_main(main)
{
    setObjectName(QStringLiteral("TColourForm"));
    setWindowTitle(QStringLiteral(" Colour Configuration Form"));
    AppSettings &s = main.settings();

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_head = new GradientPanel;
    m_head->setObjectName(QStringLiteral("HeadPanel"));
    m_head->setCaption(QStringLiteral("Colour  Configuration"));
    m_head->setCaptionColor(Qt::white);
    m_head->setMinimumHeight(40);
    QFont bold = m_head->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_head->setFont(bold);
    v->addWidget(m_head);

    auto *body = new QGridLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->setHorizontalSpacing(10);
    body->setVerticalSpacing(8);
    // Each box starts from the stored colour and calls showSample whenever a colour is chosen
    // there.
    for (int n = 1; n <= 4; ++n) {
        auto *b = new ColorBox;
        b->setObjectName(QStringLiteral("ColorBox%1").arg(n));
        b->setColor(s.color(key(n)));
        b->setMinimumWidth(170);
        connect(b, &ColorBox::colorChosen, this, [this] { showSample(); });
        m_boxes[n - 1] = b;
    }
    setHint(m_boxes[0], QStringLiteral("Start colour of the head panels and footers."));
    setHint(m_boxes[1], QStringLiteral("End colour of the head panels; start colour of the "
                                       "buttons."));
    setHint(m_boxes[2], QStringLiteral("Background of the grids and notes."));
    setHint(m_boxes[3], QStringLiteral("Background of every other grid row."));
    auto label = [](const QString &text) {
        auto *l = new QLabel(text);
        l->setMinimumHeight(24);
        l->setMargin(3);
        return l;
    };
    // Both top rows are labelled "Headers", since boxes 1 and 2 are the two ends of the head
    // gradient.
    body->addWidget(label(QStringLiteral("Headers")), 0, 0);
    body->addWidget(m_boxes[0], 0, 1);
    body->addWidget(label(QStringLiteral("Headers")), 1, 0);
    body->addWidget(m_boxes[1], 1, 1);
    m_gridNotes = label(QStringLiteral("Grid & Notes Color"));
    m_gridNotes->setObjectName(QStringLiteral("GridNotes"));
    body->addWidget(m_gridNotes, 2, 0);
    body->addWidget(m_boxes[2], 2, 1);
    m_alternate = label(QStringLiteral("Alternate Grid Rows"));
    m_alternate->setObjectName(QStringLiteral("AlternateLabel"));
    body->addWidget(m_alternate, 3, 0);
    body->addWidget(m_boxes[3], 3, 1);
    v->addLayout(body);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 4, 12, 10);
    buttons->addStretch(1);
    m_save = new ShapeButton(QStringLiteral("Save"));
    m_save->setObjectName(QStringLiteral("SaveBtn"));
    setHint(m_save, QStringLiteral("Save new colours and close."));
    m_quit = new ShapeButton(QStringLiteral("Quit"));
    m_quit->setObjectName(QStringLiteral("QuitBtn"));
    setHint(m_quit, QStringLiteral("Quit without saving colours."));
    for (ShapeButton *b : {m_save, m_quit}) {
        b->setCaptionColor(Qt::white);
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    auto *status = new QStatusBar;
    status->setObjectName(QStringLiteral("StatusBar1"));
    v->addWidget(status);
    showHintsOn(this, status);

    // Run once here so that the sample matches the stored colours before anything is chosen.
    showSample();
    connect(m_save, &QAbstractButton::clicked, this, [this] { save(); });
    connect(m_quit, &QAbstractButton::clicked, this, &QDialog::reject);
    resize(380, 300);
}

// The head runs from box 1 to box 2, and the buttons run the other way, from box 2 to box 1. The
// two labels take boxes 3 and 4 as their backgrounds.
void TColourForm::showSample()
{
    // only the window itself follows the boxes until Save
    m_head->setGradient(m_boxes[0]->color(), m_boxes[1]->color());
    setBackground(m_gridNotes, m_boxes[2]->color());
    setBackground(m_alternate, m_boxes[3]->color());
    for (ShapeButton *b : {m_save, m_quit})
        b->setGradient(m_boxes[1]->color(), m_boxes[0]->color());
}

// The settings are changed and the signal sent before the write. If the write fails, the error is
// shown, but the new colours stay in use for this run and the window still closes with accept.
void TColourForm::save()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AppSettings &s = m_main.settings();
    for (int n = 1; n <= 4; ++n)
        s.setColor(key(n), m_boxes[n - 1]->color());
    // every page, panel, grid and button takes the new colours now
    emit m_main.events().settingsChanged();
    const QString failure = s.writeUserStoreColours(userStore());
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty())
        dialogs().error(failure, s.failureDetail());
    accept();
}

} // namespace Brelvan
