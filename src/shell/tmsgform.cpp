/*
 * Builds the help message dialog: a gradient heading with a flashing label, a read-only plain text
 * box, Print and Copy buttons, a Close button and a status bar for hints. The colours come from
 * the settings reached through the shared main access. The heading starts as a fixed caption and
 * is replaced by the text's first line once the box holds the text. Print passes the box's text to
 * the help printout through the report launcher, and Copy puts it on the clipboard.
 */
#include "shell/tmsgform.h"

#include "data/appsettings.h"
#include "data/ui/mainaccess.h"
#include "platform/widgets/flashinglabel.h"
#include "platform/widgets/gradientpanel.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/shapebutton.h"
#include "reports/reportlaunch.h"
#include "shell/tprintmsgform.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Brelvan {

namespace {
const QColor lime(0x00, 0xFF, 0x00);
}

TMsgForm::TMsgForm(MainAccess &main, const QString &text, QWidget *parent)
    : QDialog(parent), m_main(main), m_text(text)
{
    setObjectName(QStringLiteral("TMsgForm"));
    setWindowTitle(QStringLiteral(" Help Information"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(640, 520);
    AppSettings &s = main.settings();

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    m_head = new GradientPanel;
    m_head->setObjectName(QStringLiteral("HeadPanel"));
    // The heading runs from Grad1Str to Grad2Str, while the buttons below use the same two colours
    // in reverse order.
    m_head->setGradient(s.color(QStringLiteral("Grad1Str")), s.color(QStringLiteral("Grad2Str")));
    m_head->setMinimumHeight(34);
    auto *h = new QHBoxLayout(m_head);
    h->setContentsMargins(8, 4, 8, 4);
    m_flash = flashingHeading(QStringLiteral("Help   Information"));
    h->addWidget(m_flash, 1);
    v->addWidget(m_head);

    m_msg = new QTextEdit;
    m_msg->setObjectName(QStringLiteral("HMsg"));
    m_msg->setReadOnly(true);
    m_msg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_msg->setAcceptRichText(false);
    QPalette p = m_msg->palette();
    p.setColor(QPalette::Base, s.color(QStringLiteral("Grad3Str")));
    m_msg->setPalette(p);
    // each line of the message becomes a line of the box
    m_msg->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A stretch factor of 1 gives the text box all the spare height, so maximizing the dialog
    // grows only the message area.
    v->addWidget(m_msg, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 6, 8, 6);
    m_print = new ShapeButton(QStringLiteral("Print"));
    m_print->setObjectName(QStringLiteral("PrintBtn"));
    setHint(m_print, QStringLiteral("Print  the current document."));
    m_copy = new ShapeButton(QStringLiteral("Copy"));
    m_copy->setObjectName(QStringLiteral("CopyBtn"));
    setHint(m_copy, QStringLiteral("Copy Contents to ClipBoard"));
    for (ShapeButton *b : {m_print, m_copy}) {
        b->setGradient(s.color(QStringLiteral("Grad2Str")), s.color(QStringLiteral("Grad1Str")));
        b->setCaptionColor(Qt::white);
        b->setMinimumWidth(70);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto *close = new QPushButton(QStringLiteral(" Close"));
    close->setObjectName(QStringLiteral("CloseBtn"));
    // As the default button, Close is what Enter triggers, because the read-only text box does not
    // consume the key.
    close->setDefault(true);
    buttons->addWidget(close);
    v->addLayout(buttons);
    auto *status = new QStatusBar;
    status->setObjectName(QStringLiteral("StatusBar1"));
    v->addWidget(status);
    // The hints set on the Print and Copy buttons are shown in this status bar.
    showHintsOn(this, status);

    // the first line of the text is the heading
    const QString first = m_msg->document()->firstBlock().text().trimmed();
    // An empty or whitespace-only first line keeps the fixed caption as the heading.
    if (!first.isEmpty())
        m_flash->setText(first);
    // Flashing starts only after the heading's final text is set.
    m_flash->setFlashing(true);

    connect(m_print, &QAbstractButton::clicked, this, [this] { printText(); });
    connect(m_copy, &QAbstractButton::clicked, this, [this] { copyText(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

QString TMsgForm::text() const
{
    return m_msg->toPlainText();
}

void TMsgForm::printText()
{
    // The button turns lime to mark it as used, and nothing here sets its gradient back.
    m_print->setGradient(lime, lime);
    // The report is built from the box's text, so its line breaks are already plain newlines after
    // the earlier replacement.
    TPrintMsgForm report(m_msg->toPlainText());
    printReport(m_main, QStringLiteral("TPrintMsgForm"), report);
}

void TMsgForm::copyText()
{
    m_copy->setGradient(lime, lime);
    // The clipboard receives the text exactly as shown, with newline line breaks.
    QApplication::clipboard()->setText(m_msg->toPlainText());
}

} // namespace Brelvan
