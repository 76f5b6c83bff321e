/*
 * Dialog listing the scheduled scenes of m_sceneTable and writing each change straight into the
 * configuration document. Every show refills the rows. A changed day, time or enabled box reaches
 * onItemChanged, which makes that row current and passes the value to edit(), whose writer acts on
 * the current row's scene number. After each write or deletion, the scene table is re-read from
 * the document and the rows are rebuilt, with focus restored by scene number. m_filling keeps the
 * refill's own item changes from being taken as edits.
 */
#include "schedule/U4_faauto_def.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/prompter.h"
#include "look/gradient_panel.h"
#include "schedule/schedule_edits.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

constexpr int ClientWidth = 680;
constexpr int ClientHeight = 370;
// The time cells and the time editor share this format, so setEditorData can parse back what
// falist2_init wrote.
const QString TimeFormat = QStringLiteral("HH:mm:ss");

// The weekday drop-down (1 … 7, nothing else) and the time editor. A day
// chosen is written at once; a time when its editor finishes.
class ScheduleDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only the day and time columns get an editor. Returning nullptr leaves the other cells
    // without one, even though every row is flagged editable.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        if (index.column() == TF4_faauto_def::ColDay) {
            auto *box = new QComboBox(parent);
            box->setAccessibleName(TF4_faauto_def::tr("起动日期"));
            for (int day = 1; day <= 7; ++day)
                box->addItem(QString::number(day));
            // activated commits each pick at once instead of waiting for the editor to close.
            // commitData is a non-const signal, hence the cast inside this const method.
            connect(box, &QComboBox::activated, this, [this, box] {
                emit const_cast<ScheduleDelegate *>(this)->commitData(box);
            });
            return box;
        }
        if (index.column() == TF4_faauto_def::ColTime) {
            auto *edit = new QTimeEdit(parent);
            edit->setAccessibleName(TF4_faauto_def::tr("起动时间"));
            edit->setDisplayFormat(TimeFormat);
            // The time editor has no such hook: its value reaches the item only when the view
            // commits it on closing the editor, or through commitOpenEditor.
            return edit;
        }
        return nullptr;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.column() != TF4_faauto_def::ColEnabled)
            return;
        // The style's empty box nearly vanishes on the dark base: outline it.
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QStyle *style = item.widget ? item.widget->style() : QApplication::style();
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item,
                                                item.widget);
        QColor pen = item.palette.color(QPalette::Text);
        pen.setAlpha(150);
        painter->save();
        painter->setPen(pen);
        // A one-pixel pen draws one pixel beyond the right and bottom of the given rectangle, so
        // shrinking it keeps the outline inside the indicator.
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data().toString();
        if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setCurrentIndex(qMax(0, box->findText(text)));
        else if (auto *edit = qobject_cast<QTimeEdit *>(editor))
            edit->setTime(QTime::fromString(text, TimeFormat));
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        QString text;
        if (auto *box = qobject_cast<QComboBox *>(editor))
            text = box->currentText();
        else if (auto *edit = qobject_cast<QTimeEdit *>(editor))
            text = edit->time().toString(TimeFormat);
        // Only a changed text goes to the model, so an editor closed unchanged fires no
        // itemChanged and causes no save.
        if (text != index.data().toString())
            model->setData(index, text);
    }
};

} // namespace

// commitData is a protected slot of the view, which is why this method lives in the subclass. It
// runs the delegate's setModelData for the editor of the current cell, and does nothing when no
// edit is open.
void ScheduleTable::commitOpenEditor()
{
    if (state() != EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex()))
        commitData(editor);
}

TF4_faauto_def::TF4_faauto_def(ConfigDocument &doc, QVector<TFA> &sceneTable,
                               Prompter &prompter, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_doc(doc), m_sceneTable(sceneTable), m_prompter(prompter)
{
    setObjectName(QStringLiteral("F4_faauto_def"));
    setWindowTitle(tr("定时方案设置"));
    setFixedSize(ClientWidth, ClientHeight);

    auto *bar = new GradientPanel(this);
    bar->setObjectName(QStringLiteral("RzPanel1"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 6, 8, 6);
    RzButton3 = new QPushButton(tr("场景删除"), bar);
    RzButton3->setObjectName(QStringLiteral("RzButton3"));
    RzButton4 = new QPushButton(tr("关闭"), bar);
    RzButton4->setObjectName(QStringLiteral("RzButton4"));
    // Without auto-default, Enter pressed in a cell editor does not trigger the delete or close
    // button.
    for (QPushButton *b : {RzButton3, RzButton4}) {
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
        barLayout->addWidget(b);
    }
    barLayout->addStretch(1);

    falist2 = new ScheduleTable(this);
    falist2->setObjectName(QStringLiteral("falist2"));
    falist2->setAccessibleName(tr("定时方案"));
    falist2->setRootIsDecorated(false);
    falist2->setAllColumnsShowFocus(true);
    falist2->setEditTriggers(QAbstractItemView::AllEditTriggers);
    falist2->setTabKeyNavigation(true);
    falist2->setItemDelegate(new ScheduleDelegate(falist2));
    falist2->setHeaderLabels({tr("定时场景号"), tr("屏组号"), tr("场景说明 "), tr("起动日期"),
                              tr("起动时间"), tr("删除场景"), tr("是否启用"), tr("方案内容")});
    falist2->header()->setSectionsMovable(true);
    // There are seven widths for the first seven columns; ColContent is hidden but still holds
    // each row's fa_content.
    const int widths[] = {84, 60, 200, 72, 90, 72, 72};
    for (int i = 0; i < int(std::size(widths)); ++i)
        falist2->setColumnWidth(i, widths[i]);
    falist2->setColumnHidden(ColContent, true);
    falist2->setContextMenuPolicy(Qt::CustomContextMenu);

    autopop = new QMenu(this);
    autopop->setObjectName(QStringLiteral("autopop"));
    QAction *deleteItem = autopop->addAction(tr("删除方案"));
    deleteItem->setObjectName(QStringLiteral("autoN2"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(falist2, 1);

    connect(RzButton3, &QPushButton::clicked, this, &TF4_faauto_def::autoN2Click);
    connect(RzButton4, &QPushButton::clicked, this, &TF4_faauto_def::RzButton4Click);
    connect(deleteItem, &QAction::triggered, this, &TF4_faauto_def::autoN2Click);
    // The request position is in viewport coordinates, hence the mapping. The menu's action
    // deletes whichever row is current.
    connect(falist2, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        autopop->popup(falist2->viewport()->mapToGlobal(pos));
    });
    connect(falist2, &QTreeWidget::itemChanged, this, &TF4_faauto_def::onItemChanged);
}

void TF4_faauto_def::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // init runs on every show, so a reopened dialog reflects the scene table as it is then.
    // shown() is emitted even when init failed.
    try {
        init();
    } catch (const AppError &e) {
        m_prompter.message(e.text(), QString(), Prompter::Icon::None);
    }
    emit shown();
}

void TF4_faauto_def::init()
{
    setWindowTitle(tr("第 %1 组屏").arg(m_wallGroup + 1));
    falist2_init();
}

void TF4_faauto_def::falist2_init()
{
    // Each setText and setCheckState below emits itemChanged. The flag makes onItemChanged ignore
    // these, so filling writes nothing.
    m_filling = true;
    falist2->clear();
    for (const TFA &entry : m_sceneTable) {
        auto *item = new QTreeWidgetItem(falist2);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                       | Qt::ItemIsUserCheckable);
        item->setText(ColNumber, entry.fa_no);
        item->setText(ColGroup, QString::number(entry.fa_monitor + 1));
        item->setText(ColName, entry.fa_name);
        item->setText(ColDay, QString::number(entry.fa_day));
        item->setText(ColTime, entry.fa_time.toString(TimeFormat));
        item->setCheckState(ColEnabled, entry.fa_enable ? Qt::Checked : Qt::Unchecked);
        item->setText(ColContent, entry.fa_content);

        auto *remove = new QPushButton(tr("删除"));
        remove->setAccessibleName(remove->text());
        remove->setAccessibleDescription(tr("删除方案%1").arg(entry.fa_no));
        remove->setFocusPolicy(Qt::NoFocus);
        falist2->setItemWidget(item, ColDelete, remove);
        // Queued: the refill after the deletion frees this button.
        const QString number = entry.fa_no;
        connect(remove, &QPushButton::clicked, this, [this, number] {
            if (selectScene(number))
                autoN2Click();
        }, Qt::QueuedConnection);
    }
    m_filling = false;
}

QString TF4_faauto_def::focusedScene() const
{
    const QTreeWidgetItem *item = falist2->currentItem();
    return item ? item->text(ColNumber) : QString();
}

bool TF4_faauto_def::selectScene(const QString &number)
{
    // With duplicate numbers, the first matching row wins. An empty number is refused even if some
    // row has an empty number.
    const QList<QTreeWidgetItem *> found = falist2->findItems(number, Qt::MatchExactly, ColNumber);
    if (number.isEmpty() || found.isEmpty())
        return false;
    falist2->setCurrentItem(found.first());
    return true;
}

void TF4_faauto_def::reload()
{
    // The focused scene is remembered before the refill clears the rows and restored by number
    // afterwards. If the scene is gone, this call picks no row.
    const QString scene = focusedScene();
    try {
        const QStringList skipped = reloadSceneTable(m_sceneTable, m_doc);
        if (!skipped.isEmpty())
            m_prompter.message(skipped.join(QLatin1Char('\n')), QString(), Prompter::Icon::Error);
    } catch (const AppError &e) {
        m_prompter.message(e.text(), QString(), Prompter::Icon::Error);
    }
    // The rows are rebuilt even after a failed reload, from whatever m_sceneTable holds by then.
    falist2_init();
    selectScene(scene);
}

void TF4_faauto_def::edit(const std::function<void(const QString &scene)> &write)
{
    const QString scene = focusedScene();
    if (scene.isEmpty())
        return;
    try {
        write(scene);
    } catch (const AppError &e) {
        // A rejected value is reported, but the reload below still runs, so the cell returns to
        // what the document holds.
        m_prompter.message(e.text(), QString(), Prompter::Icon::Error);
    }
    // After the view has finished with the item that changed.
    QMetaObject::invokeMethod(this, &TF4_faauto_def::reload, Qt::QueuedConnection);
}

void TF4_faauto_def::onItemChanged(QTreeWidgetItem *item, int column)
{
    if (m_filling)
        return;
    // The row is made current first because the writers act on the current row's scene, and a
    // check box can be clicked in a row that is not current.
    falist2->setCurrentItem(item, column);
    if (column == ColDay)
        falist2Column6Validate(item->text(ColDay));
    else if (column == ColTime)
        falist2Column7Validate(item->text(ColTime));
    else if (column == ColEnabled)
        dxTreeListCheckColumn1ToggleClick(item->checkState(ColEnabled) == Qt::Checked);
}

void TF4_faauto_def::falist2Column6Validate(const QString &day)
{
    // Capturing by reference is enough, because edit() calls the writer before it returns.
    edit([&](const QString &scene) { writeSceneDay(m_doc, scene, day); });
}

void TF4_faauto_def::falist2Column7Validate(const QString &time)
{
    edit([&](const QString &scene) { writeSceneTime(m_doc, scene, time); });
}

void TF4_faauto_def::dxTreeListCheckColumn1ToggleClick(bool enabled)
{
    edit([&](const QString &scene) { writeSceneEnabled(m_doc, scene, enabled); });
}

void TF4_faauto_def::autoN2Click()
{
    const QString scene = focusedScene();
    if (scene.isEmpty())
        return;
    if (!m_prompter.confirm(deleteSceneQuestion(scene), tr("幕墙控制系统")))
        return;
    try {
        deleteScene(m_doc, scene);
    } catch (const AppError &e) {
        m_prompter.message(e.text(), QString(), Prompter::Icon::Error);
    }
    // The reload runs even after a failed delete. It is called directly here, because the row
    // buttons already reach this method through a queued connection.
    reload();
}

void TF4_faauto_def::RzButton4Click()
{
    close();
}

void TF4_faauto_def::done(int result)
{
    // A cell edit still open is written before the dialog goes.
    falist2->commitOpenEditor();
    // RzButton4Click's close() also arrives here, through QDialog's reject().
    QDialog::done(result);
}
