#pragma once

#include <QDialog>

class QTextEdit;

namespace Brelvan {

class FlashingLabel;
class GradientPanel;
class MainAccess;
class ShapeButton;

// The help message window: a long text (help topic, listing, tool help) with its first
// line as a flashing heading, which the user can read, print and copy.
class TMsgForm : public QDialog
{
    Q_OBJECT

public:
    TMsgForm(MainAccess &main, const QString &text, QWidget *parent = nullptr);

    QString text() const;

private:
    void printText();
    void copyText();

    MainAccess &m_main;
    QString m_text;
    GradientPanel *m_head = nullptr;
    FlashingLabel *m_flash = nullptr;
    QTextEdit *m_msg = nullptr;
    ShapeButton *m_print = nullptr;
    ShapeButton *m_copy = nullptr;
};

} // namespace Brelvan
