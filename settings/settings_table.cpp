/*
 * Implements the settings table, a QTableWidget whose Column descriptions decide each cell's flags
 * and editor. SettingsDelegate creates combo boxes for List and TypedList columns and reports each
 * new editor back to the table. Committed editor text goes through commitText, which writes the
 * cell and emits edited only when the text changed. Program-made changes set m_filling around them
 * so the itemChanged handler does not emit toggled. Button columns carry a QPushButton per row
 * whose clicks emit buttonClicked with the row the button is in.
 */
#include "settings/settings_table.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>

class SettingsDelegate : public QStyledItemDelegate
{
public:
    explicit SettingsDelegate(SettingsTable *table) : QStyledItemDelegate(table), m_table(table) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // The editor follows the column, not the row: every cell of a column gets the same kind.
        const SettingsTable::Column &c = m_table->column(index.column());
        QWidget *editor = nullptr;
        if (c.editor == SettingsTable::Editor::List || c.editor == SettingsTable::Editor::TypedList) {
            auto *box = new QComboBox(parent);
            // Only TypedList accepts typed text outside the choices.
            box->setEditable(c.editor == SettingsTable::Editor::TypedList);
            box->addItems(c.choices);
            box->setAccessibleName(c.caption);
            editor = box;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
            editor->setAccessibleName(c.caption);
        }
        // The table keeps this pointer so commitOpenEditor can reach the editor later.
        m_table->editorCreated(editor);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = qobject_cast<QComboBox *>(editor);
        if (!box) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        // A value the list does not hold stays choosable, so that opening
        // and leaving the cell never blanks what the file holds.
        const QString current = index.data(Qt::EditRole).toString();
        // Take an uneditable list of "01", "02" and a cell holding "07": "07" is inserted as item
        // 0 and selected. An editable list instead shows "07" as its edit text.
        int i = box->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i < 0 && !box->isEditable()) {
            box->insertItem(0, current);
            i = 0;
        }
        if (i >= 0)
            box->setCurrentIndex(i);
        else
            box->setEditText(current);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        QString text;
        // Editors of other widget types write nothing.
        if (auto *box = qobject_cast<QComboBox *>(editor))
            text = box->currentText();
        else if (auto *line = qobject_cast<QLineEdit *>(editor))
            text = line->text();
        else
            return;
        // Going through commitText rather than the model means an unchanged text emits nothing.
        m_table->commitText(index.row(), index.column(), text);
    }

    // A text cut short by its column is shown whole when the mouse rests on it.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() == QEvent::ToolTip && index.isValid()) {
            QStyleOptionViewItem item = option;
            initStyleOption(&item, index);
            const QStyle *style = view->style();
            // The focus frame margin plus one, on each side, is taken off the text rectangle's
            // width before the text is measured against it.
            const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
            const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
            if (!item.text.isEmpty()
                && item.fontMetrics.horizontalAdvance(item.text) > room.width() - margin) {
                QToolTip::showText(event->globalPos(), item.text, view->viewport(), option.rect);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    SettingsTable *m_table;
};

SettingsTable::SettingsTable(const QList<Column> &columns, QWidget *parent)
    : QTableWidget(0, int(columns.size()), parent), m_columns(columns)
{
    QStringList captions;
    for (const Column &c : columns)
        captions << c.caption;
    setHorizontalHeaderLabels(captions);
    verticalHeader()->hide();
    // Columns can be dragged into a new order; the column indices the other methods take stay
    // logical indices.
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    for (int i = 0; i < columns.size(); ++i) {
        setColumnWidth(i, columns[i].width);
        setColumnHidden(i, columns[i].hidden);
    }
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // CurrentChanged opens the editor as soon as a cell becomes current, including by Tab;
    // AnyKeyPressed opens it on typing.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setItemDelegate(new SettingsDelegate(this));

    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // m_filling silences program-made changes, and only the check column emits; text changes
        // pass unreported here.
        if (!m_filling && item->column() == checkColumn())
            emit toggled(item->row(), item->checkState() == Qt::Checked);
    });
}

QStringList SettingsTable::numberTexts(int last)
{
    // numberTexts(3) gives "1", "2", "3"; zero or less gives an empty list.
    QStringList texts;
    for (int n = 1; n <= last; ++n)
        texts << QString::number(n);
    return texts;
}

void SettingsTable::setChoices(int column, const QStringList &choices)
{
    // Only editors created afterwards see the new choices; an open combo box keeps its items.
    m_columns[column].choices = choices;
}

int SettingsTable::checkColumn() const
{
    // The first Check column counts. With none, -1 makes item() return null, so isChecked gives
    // false and setChecked does nothing.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].editor == Editor::Check)
            return i;
    return -1;
}

int SettingsTable::addRow(const QStringList &texts, bool checked)
{
    // m_filling stays set across insertRow and setItem, whose itemChanged signals must not emit
    // toggled.
    m_filling = true;
    const int row = rowCount();
    insertRow(row);
    for (int c = 0; c < m_columns.size(); ++c) {
        const Column &column = m_columns[c];
        auto *item = new QTableWidgetItem;
        // Check and ReadOnly cells stay uneditable; only the default case adds ItemIsEditable.
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        switch (column.editor) {
        case Editor::Check:
            flags |= Qt::ItemIsUserCheckable;
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
            break;
        case Editor::Button: {
            auto *b = new QPushButton(column.caption);
            b->setAccessibleName(column.caption);
            b->setAutoDefault(false);
            // NoFocus keeps the button out of Tab navigation between cells.
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, b, c] {
                // The row the button sits in now; rows do not move, but
                // this keeps the lookup honest.
                for (int r = 0; r < rowCount(); ++r) {
                    if (cellWidget(r, c) == b) {
                        setCurrentCell(r, c);
                        emit buttonClicked(r, c);
                        return;
                    }
                }
            });
            setCellWidget(row, c, b);
            break;
        }
        case Editor::ReadOnly:
            // texts.value gives "" where the list is shorter than the columns.
            item->setText(texts.value(c));
            break;
        default:
            flags |= Qt::ItemIsEditable;
            item->setText(texts.value(c));
        }
        item->setFlags(flags);
        setItem(row, c, item);
    }
    m_filling = false;
    return row;
}

void SettingsTable::clearRows()
{
    m_filling = true;
    setRowCount(0);
    m_filling = false;
}

QString SettingsTable::text(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

void SettingsTable::setText(int row, int column, const QString &text)
{
    m_filling = true;
    if (QTableWidgetItem *cell = item(row, column))
        cell->setText(text);
    m_filling = false;
}

bool SettingsTable::isChecked(int row) const
{
    const QTableWidgetItem *cell = item(row, checkColumn());
    return cell && cell->checkState() == Qt::Checked;
}

void SettingsTable::setChecked(int row, bool checked)
{
    m_filling = true;
    if (QTableWidgetItem *cell = item(row, checkColumn()))
        cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
}

QPushButton *SettingsTable::rowButton(int row, int column) const
{
    return qobject_cast<QPushButton *>(cellWidget(row, column));
}

int SettingsTable::focusedRow() const
{
    return currentIndex().isValid() ? currentRow() : -1;
}

void SettingsTable::commitOpenEditor()
{
    // Nothing happens when no editor was recorded, when the editor has been deleted (the QPointer
    // is then null), or when the view is no longer editing.
    if (!m_editor || state() != QAbstractItemView::EditingState)
        return;
    QWidget *editor = m_editor;
    // Cleared before committing, so this path commits a given editor at most once.
    m_editor = nullptr;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void SettingsTable::commitText(int row, int column, const QString &text)
{
    QTableWidgetItem *cell = item(row, column);
    // A missing cell or an unchanged text gives no edited signal; leaving "9600" as "9600" writes
    // nothing.
    if (!cell || cell->text() == text)
        return;
    // setText raises m_filling, so this write does not emit toggled; edited is its only report.
    setText(row, column, text);
    emit edited(row, column);
}
