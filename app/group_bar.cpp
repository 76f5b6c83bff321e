/*
 * Builds a scrollable column of collapsible sections, each a painted, checkable header button over
 * a content widget. The header's checked state is the expanded state: toggling it shows or hides
 * the content and emits expandedChanged, and the bar answers by recomputing its layout stretches.
 * The bar keeps its groups and their grow flags in two parallel lists whose indices match the
 * layout's items, with one trailing stretch item always after the last group.
 */
#include "app/group_bar.h"

#include "look/console_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

GroupHeader::GroupHeader(const QString &caption, QWidget *parent) : QAbstractButton(parent)
{
    setText(caption);
    setAccessibleName(caption);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

QSize GroupHeader::sizeHint() const
{
    // The width of 120 is only a hint, since the Expanding policy lets the header fill the bar;
    // the height is one text line plus 12 px of padding.
    return QSize(120, fontMetrics().height() + 12);
}

void GroupHeader::enterEvent(QEnterEvent *event)
{
    // The hover flag only chooses the gradient pair in paintEvent; update() asks for that repaint.
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void GroupHeader::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void GroupHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px antialiased outline on pixel centres, so its edges are
    // not clipped by the widget rectangle.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(0, 0, 0, height());
    const QColor top = m_hover ? QColor(0x5E, 0x76, 0x9C) : QColor(0x4F, 0x64, 0x86);
    const QColor bottom = m_hover ? QColor(0x3E, 0x52, 0x72) : QColor(0x34, 0x45, 0x60);
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    QPainterPath path;
    path.addRoundedRect(r, 3, 3);
    p.fillPath(path, g);
    p.setPen(QColor(0x1A, 0x22, 0x2E));
    p.drawPath(path);
    // The focus ring is drawn 1 px inside the outline, with a smaller radius so it follows the
    // outer corners.
    if (hasFocus()) {
        p.setPen(QPen(look::Accent, 1));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 2, 2);
    }

    // Chevron: pointing down when expanded, right when collapsed.
    const qreal cx = width() - 16;
    // The chevron is centred 16 px from the right edge and spans 4 px on each side of that point.
    const qreal cy = height() / 2.0;
    QPainterPath chevron;
    if (isChecked()) {
        chevron.moveTo(cx - 4, cy - 2);
        chevron.lineTo(cx, cy + 2);
        chevron.lineTo(cx + 4, cy - 2);
    } else {
        chevron.moveTo(cx - 2, cy - 4);
        chevron.lineTo(cx + 2, cy);
        chevron.lineTo(cx - 2, cy + 4);
    }
    p.setPen(QPen(QColor(0xE3, 0xE9, 0xF1), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(chevron);

    p.setPen(Qt::white);
    // The text rectangle leaves 10 px on the left and 28 px on the right, so the caption never
    // runs under the chevron, which reaches width() - 12.
    p.drawText(rect().adjusted(10, 0, -28, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

CollapsibleGroup::CollapsibleGroup(const QString &caption, QWidget *content, QWidget *parent)
    : QWidget(parent), m_header(new GroupHeader(caption, this)), m_content(content)
{
    setAccessibleName(caption);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    // Reparenting makes the group own the content, so it is destroyed with the group; the filled
    // background keeps it opaque over the bar.
    content->setParent(this);
    content->setAutoFillBackground(true);
    // Stretch 1 gives the content, not the header, whatever extra height the group gets when the
    // bar stretches it.
    layout->addWidget(content, 1);
    // Checked before the toggle is connected: showing the content now would
    // polish and lay out the widgets of every group, only for the bar to
    // collapse most of them at once. The content shows with its group.
    m_header->setChecked(true);
    connect(m_header, &GroupHeader::toggled, this, [this](bool on) {
        m_content->setVisible(on);
        emit expandedChanged(on);
    });
}

QString CollapsibleGroup::caption() const { return m_header->text(); }

bool CollapsibleGroup::isExpanded() const { return m_header->isChecked(); }

// Visibility is set directly as well, because setChecked emits toggled only on a change: asking
// for the state the header already has, such as expanded right after construction, would otherwise
// leave the content as it was, and emits no expandedChanged.
void CollapsibleGroup::setExpanded(bool expanded)
{
    m_header->setChecked(expanded);
    m_content->setVisible(expanded);
}

CollapsibleGroupBar::CollapsibleGroupBar(QWidget *parent)
    : QScrollArea(parent), m_inner(new QWidget), m_layout(new QVBoxLayout(m_inner))
{
    setObjectName(QStringLiteral("RzGroupBar1"));
    setAccessibleName(tr("功能组"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->setSpacing(5);
    m_layout->addStretch(1);
    setWidget(m_inner);
}

CollapsibleGroup *CollapsibleGroupBar::addGroup(const QString &caption, QWidget *content,
                                                bool expanded, bool growsWhenExpanded)
{
    auto *group = new CollapsibleGroup(caption, content, m_inner);
    group->setExpanded(expanded);
    // Groups go in just before the trailing stretch: with groups A and B the items are A, B,
    // stretch, count() is 3 and the new group lands at index 2.
    m_layout->insertWidget(m_layout->count() - 1, group);
    m_groups << group;
    m_grows << growsWhenExpanded;
    connect(group, &CollapsibleGroup::expandedChanged, this, &CollapsibleGroupBar::updateStretch);
    // Run at once, because the new group may already be expanded and growing.
    updateStretch();
    return group;
}

void CollapsibleGroupBar::updateStretch()
{
    bool anyGrows = false;
    for (int i = 0; i < m_groups.size(); ++i) {
        // Index i is both the group's place in m_groups and its layout index, since groups are
        // only ever inserted in order before the stretch. With A growing and expanded and B not
        // growing, the stretches are 1, 0 and the spacer 0; collapsing A gives 0, 0 and spacer 1.
        const bool grows = m_grows[i] && m_groups[i]->isExpanded();
        m_layout->setStretch(i, grows ? 1 : 0);
        anyGrows = anyGrows || grows;
    }
    // The trailing spacer takes the spare height only when no list does.
    m_layout->setStretch(m_groups.size(), anyGrows ? 0 : 1);
}
