#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <memory>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QProgressBar;
class QTreeView;

namespace Brelvan {

namespace Table {
class Database;
class Dataset;
}

class DataGrid;
class FlashingLabel;
class MainAccess;
class ShapeButton;
class TablesRestore;

// The backup window: a list of folders (or single items) kept in the Lists table, each
// copied when chosen to the same path below a destination folder, with a manifest beside it
// that the copy is checked against. On the LAN server the tables themselves are backed up as
// a dump. Restore puts the tables of a checked copy of the data folder back.
class TBUAForm : public QDialog
{
    Q_OBJECT

public:
    // The list is this computer's: the Lists table of the data folder open here, or on the
    // LAN server a list of its own in the program folder. Null when it cannot be opened.
    static TBUAForm *create(MainAccess &main, QWidget *parent);
    ~TBUAForm() override;

    // The destination folder as the window holds it (empty: none chosen).
    QString destination() const;

    // Adds a path as an entry chosen for the next backup, with the messages of a refusal.
    void add(const QString &path);
    void backUp();
    void restore();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TBUAForm(MainAccess &main, Table::Dataset *list, std::unique_ptr<Table::Database> ownList,
             QWidget *parent);
    void build();
    void connectButtons();
    void addSelected();
    void setCurrent(bool chosen);
    void setAll(bool chosen);
    void toggleCurrent();
    void removeCurrent();
    void clear();
    void alwaysChanged();
    void chooseDestination();
    void help();
    QString treePath() const;
    void showStatus(const QString &text);
    // The run's parts (tbuaformbackup.cpp).
    bool takesPart() const;
    void copyEntries(const QStringList &entries, QStringList *failures);
    void dumpServer(QStringList *failures);
    // Restore's parts (tbuaformrestore.cpp).
    QString chooseBackup();
    bool checkBackup(TablesRestore &restore, const QString &backup);
    void showProgress(qint64 done, qint64 total);
    void setWorking(bool working);

    MainAccess &m_main;
    Table::Dataset *m_list;
    std::unique_ptr<Table::Database> m_ownList; // the list's tables on the LAN server
    QFileSystemModel *m_model = nullptr;
    QTreeView *m_tree = nullptr;
    DataGrid *m_grid = nullptr;
    QLineEdit *m_drive = nullptr;
    QComboBox *m_always = nullptr;
    FlashingLabel *m_status = nullptr;
    FlashingLabel *m_destLabel = nullptr;
    QProgressBar *m_progress = nullptr;
    QElapsedTimer m_progressShown;
    ShapeButton *m_backUpBtn = nullptr;
    QList<ShapeButton *> m_buttons;
};

} // namespace Brelvan
