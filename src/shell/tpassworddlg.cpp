/*
 * Shows a modal prompt that the user can leave only by typing the exact password or by cancelling.
 * m_closing tells closeEvent whether a close comes from OK or Cancel. m_failed records a refused
 * login for the caller to read. Escape is swallowed, and a close from the window frame is turned
 * into a failed login.
 */
#include "shell/tpassworddlg.h"

#include "platform/desktop/dialogs.h"
#include "platform/widgets/hint.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace Brelvan {

TPasswordDlg::TPasswordDlg(const QString &password, const QColor &panel, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_password(password)
{
    setObjectName(QStringLiteral("TPasswordDlg"));
    setWindowTitle(QStringLiteral(" Password  Required"));
    setModal(true);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("BodyPanel"));
    body->setAutoFillBackground(true);
    QPalette pal = body->palette();
    pal.setColor(QPalette::Window, panel);
    body->setPalette(pal);
    auto *label = new QLabel(QStringLiteral("Enter Password  ( Case Sensitive )"), body);
    m_info = new QLineEdit(body);
    m_info->setObjectName(QStringLiteral("PasswordInfo"));
    m_info->setEchoMode(QLineEdit::Password);
    setHint(m_info, QStringLiteral("Enter Password  ( Case Sensitive )"));
    auto *ok = new QPushButton(QStringLiteral("&OK   "), body);
    ok->setObjectName(QStringLiteral("OKBtn"));
    // Enter in the line edit triggers OK because OK is the default button.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel  "), body);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    auto *status = new QStatusBar(this);
    showHintsOn(this, status);
    auto *bl = new QVBoxLayout(body);
    bl->addWidget(label);
    bl->addWidget(m_info);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    bl->addLayout(buttons);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(body);
    l->addWidget(status);
    connect(ok, &QPushButton::clicked, this, &TPasswordDlg::okClicked);
    connect(cancel, &QPushButton::clicked, this, &TPasswordDlg::cancelClicked);
    resize(340, 150);
}

void TPasswordDlg::okClicked()
{
    // The comparison is exact and case-sensitive. An empty entry never passes, even when the
    // stored password is empty.
    if (!m_info->text().isEmpty() && m_info->text() == m_password) {
        m_closing = true;
        accept();
        return;
    }
    // The dialog stays open after the warning, so the user can try again any number of times.
    dialogs().warning(QStringLiteral("You MUST enter the correct PASSWORD."));
}

void TPasswordDlg::cancelClicked()
{
    dialogs().error(QStringLiteral("Login Failed"));
    // The flag is set before reject() so that it is already true when the caller's exec() returns.
    m_failed = true;
    // With m_closing set, any close event that follows is accepted quietly instead of reporting a
    // forbidden close.
    m_closing = true;
    reject();
}

void TPasswordDlg::keyPressEvent(QKeyEvent *event)
{
    // Escape would close the dialog behind the password's back
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPasswordDlg::closeEvent(QCloseEvent *event)
{
    // Closes started by okClicked or cancelClicked pass straight through.
    if (m_closing) {
        event->accept();
        return;
    }
    // Alt+F4 or the window manager: not a way past the password
    QApplication::beep();
    dialogs().error(QStringLiteral("You are NOT permitted to close the form this way."));
    dialogs().information(QStringLiteral("Login Failed"));
    // A close forced from outside counts as a refused login, exactly as Cancel does.
    m_failed = true;
    m_closing = true;
    event->accept();
    // reject() gives exec() a Rejected result, so the caller treats this close the same way as
    // Cancel.
    reject();
}

} // namespace Brelvan
