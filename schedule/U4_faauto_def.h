#pragma once

#include "scenes/scene_table.h"

#include <QDialog>
#include <QTreeWidget>
#include <functional>

class ConfigDocument;
class Prompter;
class QMenu;
class QPushButton;

// The table of the schedule editor; it can hand a cell edit still open to
// the document before the dialog closes.
class ScheduleTable : public QTreeWidget
{
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;
    void commitOpenEditor();
};

// The schedule editor: every saved scene with its weekday, start time and
// enabled flag. Each edit is written to the document and saved at once;
// deleting asks first. The scene table given is reloaded after each change;
// the opener refreshes its scene list and the scheduler when the dialog has
// closed.
class TF4_faauto_def : public QDialog
{
    Q_OBJECT
public:
    enum Column { ColNumber, ColGroup, ColName, ColDay, ColTime, ColDelete, ColEnabled, ColContent };

    TF4_faauto_def(ConfigDocument &doc, QVector<TFA> &sceneTable, Prompter &prompter,
                   QWidget *parent = nullptr);

    // The wall group of the tab that was active at opening (0 = the first).
    void setWallGroup(int index) { m_wallGroup = index; }

    ScheduleTable *falist2 = nullptr;
    QPushButton *RzButton3 = nullptr; // "场景删除"
    QPushButton *RzButton4 = nullptr; // "关闭"
    QMenu *autopop = nullptr;

signals:
    void shown();

public slots:
    void init();
    void falist2_init();
    void falist2Column6Validate(const QString &day);  // "起动日期"
    void falist2Column7Validate(const QString &time); // "起动时间"
    void dxTreeListCheckColumn1ToggleClick(bool enabled);
    void autoN2Click(); // "删除方案", "场景删除" and the rows' delete buttons
    void RzButton4Click();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void onItemChanged(QTreeWidgetItem *item, int column);
    // The scene number of the focused row; empty when there is none.
    QString focusedScene() const;
    // Makes the row of that scene number the focused one; false when none.
    bool selectScene(const QString &number);
    // Runs one edit of the focused row's scene, then reloads and refills.
    void edit(const std::function<void(const QString &scene)> &write);
    void reload();

    ConfigDocument &m_doc;
    QVector<TFA> &m_sceneTable;
    Prompter &m_prompter;
    int m_wallGroup = 0;
    bool m_filling = false;
};
