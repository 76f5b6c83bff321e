#pragma once

#include "remote/activity_log.h"

#include <QDialog>
#include <functional>

class Prompter;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "操作记录": the activity log as a table, newest first, with a filter by
// who and by text, and the rows shown exported to CSV.
class ActivityViewer : public QDialog
{
    Q_OBJECT
public:
    // Asks for the file to export to; an empty answer cancels.
    using FileAsker = std::function<QString(QWidget *parent)>;

    ActivityViewer(const QString &appDir, Prompter &prompter, QWidget *parent = nullptr);

    void setFileAsker(FileAsker asker) { m_askFile = std::move(asker); }

    // Reads the log again and fills the table.
    void reload();
    // The rows the filters leave, as CSV (UTF-8, a header line first).
    QByteArray csv() const;
    bool exportTo(const QString &path, QString *error) const;

    QComboBox *whoFilter() const { return m_who; }
    QLineEdit *textFilter() const { return m_text; }
    QTableWidget *table() const { return m_table; }
    QPushButton *exportButton() const { return m_export; }

    // The texts the table shows for an entry's operation and outcome.
    static QString operationText(const QString &op);
    static QString outcomeText(const QString &outcome);

private:
    void applyFilter();
    void exportClicked();

    QString m_appDir;
    Prompter &m_prompter;
    QList<ActivityEntry> m_entries; // newest first
    QComboBox *m_who;
    QLineEdit *m_text;
    QTableWidget *m_table;
    QLabel *m_count;
    QPushButton *m_export;
    FileAsker m_askFile;
};
