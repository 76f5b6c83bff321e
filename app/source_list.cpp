/*
 * A one-column list widget whose rows are plain text labels. It starts its own copy drag of the
 * current row's text instead of using the view's built-in drag, and it paints its hint text when
 * it has no rows. A left press on a row arms a drag. Moving far enough starts it. A release or a
 * double-click disarms it. dragStarting fires before the drag runs, so a listener can adjust it.
 */
#include "app/source_list.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

SourceList::SourceList(const QString &componentName, const QString &description,
                       const QString &hint, QWidget *parent)
    : QTreeWidget(parent), m_hint(hint)
{
    setObjectName(componentName);
    setAccessibleName(description);
    setAccessibleDescription(hint);
    setToolTip(hint);
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    setUniformRowHeights(true); // a thousand channels stay quick to lay out
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);      // the drag is started here, see mouseMoveEvent
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setMinimumHeight(120);
}

void SourceList::setLabels(const QStringList &labels)
{
    // Existing rows are dropped before the new ones are added in one batch.
    clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(labels.size());
    for (const QString &label : labels)
        items << new QTreeWidgetItem(QStringList{label});
    addTopLevelItems(items);
}

void SourceList::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    // The base press runs first, so currentItem() is already the pressed row when a later move
    // starts the drag.
    m_armed = event->button() == Qt::LeftButton && itemAt(event->position().toPoint());
    m_pressPos = event->position().toPoint();
}

void SourceList::mouseMoveEvent(QMouseEvent *event)
{
    // With a start distance of 10, a move of 6 right and 5 down gives 11 and starts the drag.
    if (m_armed && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - m_pressPos).manhattanLength()
               >= QApplication::startDragDistance()) {
        // Disarming first means moves after the drag ends cannot start a second one.
        m_armed = false;
        startItemDrag();
        // The move that starts a drag never reaches the base handler.
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void SourceList::mouseReleaseEvent(QMouseEvent *event)
{
    m_armed = false;
    QTreeWidget::mouseReleaseEvent(event);
}

void SourceList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base may replay the click as a press, which would arm a drag.
    QTreeWidget::mouseDoubleClickEvent(event);
    m_armed = false;
}

void SourceList::startItemDrag()
{
    const QTreeWidgetItem *item = currentItem();
    if (!item)
        return;
    // The drag is parented to the list and owns the mime data.
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    mime->setText(item->text(0));
    drag->setMimeData(mime);
    emit dragStarting(drag);
    // exec() blocks until a drop or a cancel, and offers only a copy.
    drag->exec(Qt::CopyAction);
}

void SourceList::paintEvent(QPaintEvent *event)
{
    QTreeWidget::paintEvent(event);
    // The hint is painted after the base, and only on an empty list with a non-empty hint.
    if (topLevelItemCount() > 0 || m_hint.isEmpty())
        return;
    // An empty list shows what it is for.
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    p.drawText(viewport()->rect().adjusted(8, 8, -8, -8),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_hint);
}
