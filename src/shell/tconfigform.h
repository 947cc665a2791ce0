#pragma once

#include <QDialog>
#include <QHash>

class QComboBox;
class QLineEdit;

namespace Brelvan {

class AppSettings;
class GradientPanel;
class ShapeButton;

// The configuration window: column titles, the country's tax and deduction names, the tax
// period and year, the date format, what a client's income record is given, the client
// rate, the account remarks and the days a quote is valid. Opening supplies the defaults of
// empty titles; closing, however it is done, puts every box into the held settings and
// writes the per-user values and the INI file's keys.
class TConfigForm : public QDialog
{
    Q_OBJECT

public:
    TConfigForm(AppSettings &settings, const QString &settingsFile, QWidget *parent = nullptr);

    QLineEdit *box(const QString &name) const { return m_boxes.value(name); }
    QComboBox *list(const QString &name) const { return m_lists.value(name); }

    void done(int result) override;

private:
    void build();
    void load();
    void listChanged(const QString &name);
    void store();
    void writeStores();

    AppSettings &m_settings;
    QString m_settingsFile;
    GradientPanel *m_head = nullptr;
    GradientPanel *m_body = nullptr;
    ShapeButton *m_done = nullptr;
    QHash<QString, QLineEdit *> m_boxes;
    QHash<QString, QComboBox *> m_lists;
    bool m_closed = false;
};

} // namespace Brelvan
