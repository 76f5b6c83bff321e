/*
 * Presents the runtime model's unit table as a rows × columns Qt table model, so a view can select
 * cells and query their texts. Size and model are set separately. unitAt maps a cell to its unit,
 * and data() answers only the display, accessible text and accessible description roles from it.
 * cellsChanged clamps a rectangle to the grid and sends it as one dataChanged signal.
 */
#include "wall/grid_unit_model.h"

#include "wall/grid_text.h"

GridUnitModel::GridUnitModel(QObject *parent) : QAbstractTableModel(parent) {}

void GridUnitModel::setRuntimeModel(RuntimeModel *model)
{
    m_model = model;
    // Refreshes every cell; with a 0 × 0 grid the clamped range is empty and nothing is emitted.
    cellsChanged(0, 0, m_columns - 1, m_rows - 1);
}

void GridUnitModel::setSize(int rows, int columns)
{
    rows = qMax(0, rows);
    columns = qMax(0, columns);
    // Skipping an unchanged size avoids a model reset, which would drop the views' selection.
    if (rows == m_rows && columns == m_columns)
        return;
    beginResetModel();
    m_rows = rows;
    m_columns = columns;
    endResetModel();
}

void GridUnitModel::cellsChanged(int column, int row, int lastColumn, int lastRow)
{
    column = qMax(0, column);
    row = qMax(0, row);
    lastColumn = qMin(lastColumn, m_columns - 1);
    lastRow = qMin(lastRow, m_rows - 1);
    if (column > lastColumn || row > lastRow)
        return;
    emit dataChanged(index(row, column), index(lastRow, lastColumn));
}

const Tmonitor_jz *GridUnitModel::unitAt(int column, int row) const
{
    if (!m_model || column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return nullptr;
    // Row-major: with 4 columns, cell (column 1, row 2) is unit 2 × 4 + 1 = 9.
    const qsizetype i = qsizetype(row) * m_columns + column;
    return i < m_model->units.size() ? &m_model->units[i] : nullptr;
}

int GridUnitModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridUnitModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant GridUnitModel::data(const QModelIndex &index, int role) const
{
    const Tmonitor_jz *unit = unitAt(index.column(), index.row());
    if (!unit)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return unit->caption;
    case Qt::AccessibleTextRole:
        return cellAccessibleText(*unit);
    case Qt::AccessibleDescriptionRole:
        return cellAccessibleDescription(*unit);
    default:
        return {};
    }
}

Qt::ItemFlags GridUnitModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
