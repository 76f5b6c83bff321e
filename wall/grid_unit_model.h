#pragma once

#include "config/runtime_model.h"

#include <QAbstractTableModel>

// Item model behind the wall grid: one item per cell, reading the unit
// records. It gives the grid Qt's selection handling and gives assistive
// technology and UI automation the cells' texts (the view itself draws the
// cells). Never writes the units.
class GridUnitModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridUnitModel(QObject *parent = nullptr);

    void setRuntimeModel(RuntimeModel *model);
    void setSize(int rows, int columns);
    // Tell views that the units of these cells changed.
    void cellsChanged(int column, int row, int lastColumn, int lastRow);

    // Unit of a cell, nullptr without a model or when the unit table is
    // shorter than the grid.
    const Tmonitor_jz *unitAt(int column, int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    RuntimeModel *m_model = nullptr;
    int m_rows = 0;
    int m_columns = 0;
};
