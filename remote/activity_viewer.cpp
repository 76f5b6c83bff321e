/*
 * Dialog that shows the activity log newest first in a read-only table, with filters for operator
 * and for free text, and exports the visible rows as CSV. reload reads the log, rebuilds the
 * operator list and fills the table, then calls applyFilter. The filter hides rows instead of
 * removing them, and csv() exports only the rows left visible. Operation and outcome codes are
 * shown through translation tables, and unknown codes are shown as they are.
 */
#include "remote/activity_viewer.h"

#include "config/prompter.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order here must match the header labels and the texts array in reload. ColumnCount stays
// last, as the number of columns.
enum Column { Time, Who, Operation, Range, MatrixInput, Scene, Outcome, Reason, ColumnCount };

QString rangeText(const ActivityEntry &e)
{
    // A first unit of 0 means no range was given, so the cell stays empty. Units 3 and 8 show as
    // "3–8", and 5 and 5 show as "5".
    if (e.first == 0)
        return {};
    return e.first == e.last ? QString::number(e.first)
                             : QStringLiteral("%1–%2").arg(e.first).arg(e.last);
}

QString matrixText(const ActivityEntry &e)
{
    // Only nonzero numbers and a non-empty detail take part. Matrix 2 with input 5 and no detail
    // gives "2 / 5".
    QStringList parts;
    if (e.matrix)
        parts << QString::number(e.matrix);
    if (e.input)
        parts << QString::number(e.input);
    if (!e.detail.isEmpty())
        parts << e.detail;
    return parts.join(QStringLiteral(" / "));
}

// A CSV field: quoted when it must be, and never read as a formula by a
// spreadsheet (remote callers choose some of these texts).
QString csvField(QString text)
{
    // Guards against a leading =, +, -, @, tab or CR by prefixing an apostrophe.
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.at(0)))
        text.prepend(QLatin1Char('\''));
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
        || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the whole field is quoted, so a"b,c becomes "a""b,c".
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

} // namespace

QString ActivityViewer::operationText(const QString &op)
{
    // QT_TRANSLATE_NOOP only marks the texts for translation extraction. The lookup happens in
    // tr() below, under the same ActivityViewer context.
    static const std::pair<const char *, const char *> names[] = {
        {"route AV", QT_TRANSLATE_NOOP("ActivityViewer", "AV矩阵切换")},
        {"route VGA", QT_TRANSLATE_NOOP("ActivityViewer", "VGA矩阵切换")},
        {"splice", QT_TRANSLATE_NOOP("ActivityViewer", "拼接")},
        {"split", QT_TRANSLATE_NOOP("ActivityViewer", "分解")},
        {"input", QT_TRANSLATE_NOOP("ActivityViewer", "信源")},
        {"distributor", QT_TRANSLATE_NOOP("ActivityViewer", "分配器拼接")},
        {"blanking on", QT_TRANSLATE_NOOP("ActivityViewer", "消隐 开")},
        {"blanking off", QT_TRANSLATE_NOOP("ActivityViewer", "消隐 关")},
        {"border", QT_TRANSLATE_NOOP("ActivityViewer", "边框刷新")},
        {"vga adjust", QT_TRANSLATE_NOOP("ActivityViewer", "VGA自动调整")},
        {"initial", QT_TRANSLATE_NOOP("ActivityViewer", "初始场景")},
        {"power off", QT_TRANSLATE_NOOP("ActivityViewer", "关机")},
        {"recall", QT_TRANSLATE_NOOP("ActivityViewer", "调用场景")},
        {"login", QT_TRANSLATE_NOOP("ActivityViewer", "登录")},
        {"settings", QT_TRANSLATE_NOOP("ActivityViewer", "设置")},
    };
    for (const auto &[code, text] : names)
        if (op == QLatin1String(code))
            return tr(text);
    // A code not in the table is shown unchanged, so new operations still appear, just
    // untranslated.
    return op;
}

QString ActivityViewer::outcomeText(const QString &outcome)
{
    static const std::pair<const char *, const char *> names[] = {
        {"sent", QT_TRANSLATE_NOOP("ActivityViewer", "已发送")},
        {"recorded", QT_TRANSLATE_NOOP("ActivityViewer", "已记录为漫游窗口")},
        {"refused", QT_TRANSLATE_NOOP("ActivityViewer", "拒绝")},
        {"line not open", QT_TRANSLATE_NOOP("ActivityViewer", "串口没有打开")},
        {"ok", QT_TRANSLATE_NOOP("ActivityViewer", "成功")},
        {"saved", QT_TRANSLATE_NOOP("ActivityViewer", "已保存")},
        {"unchanged", QT_TRANSLATE_NOOP("ActivityViewer", "未改动")},
    };
    for (const auto &[code, text] : names)
        if (outcome == QLatin1String(code))
            return tr(text);
    return outcome;
}

ActivityViewer::ActivityViewer(const QString &appDir, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_appDir(appDir), m_prompter(prompter)
{
    setObjectName(QStringLiteral("ActivityViewer"));
    setWindowTitle(tr("操作记录"));
    resize(900, 520);

    auto *whoLabel = new QLabel(tr("操作者："), this);
    m_who = new QComboBox(this);
    m_who->setAccessibleName(tr("操作者"));
    whoLabel->setBuddy(m_who);
    auto *textLabel = new QLabel(tr("查找："), this);
    m_text = new QLineEdit(this);
    m_text->setAccessibleName(tr("查找"));
    m_text->setClearButtonEnabled(true);
    textLabel->setBuddy(m_text);
    m_count = new QLabel(this);

    auto *filters = new QHBoxLayout;
    filters->addWidget(whoLabel);
    filters->addWidget(m_who, 1);
    filters->addSpacing(12);
    filters->addWidget(textLabel);
    filters->addWidget(m_text, 2);
    filters->addWidget(m_count);

    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setAccessibleName(tr("操作记录"));
    m_table->setHorizontalHeaderLabels({tr("时间"), tr("操作者"), tr("操作"), tr("单元"),
                                        tr("矩阵/输入"), tr("场景"), tr("结果"), tr("原因")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);

    m_export = new QPushButton(tr("导出CSV"), this);
    auto *refresh = new QPushButton(tr("刷新"), this);
    auto *close = new QPushButton(tr("关闭"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addStretch();
    buttons->addWidget(m_export);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);

    // The export path comes from this stored function, not from a direct dialog call, so
    // exportClicked asks through whatever m_askFile holds.
    m_askFile = [](QWidget *parent) {
        return QFileDialog::getSaveFileName(parent, tr("导出CSV"), QStringLiteral("activity.csv"),
                                            tr("CSV 文件 (*.csv)"));
    };
    connect(m_who, &QComboBox::currentIndexChanged, this, &ActivityViewer::applyFilter);
    connect(m_text, &QLineEdit::textChanged, this, &ActivityViewer::applyFilter);
    connect(m_export, &QPushButton::clicked, this, &ActivityViewer::exportClicked);
    connect(refresh, &QPushButton::clicked, this, &ActivityViewer::reload);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Fills the table once. The combo box signals above are already connected, so each later
    // change re-filters the table.
    reload();
}

void ActivityViewer::reload()
{
    int skipped = 0;
    m_entries = ActivityLog::read(m_appDir, &skipped);
    // read returns the entries oldest first, and reversing puts the newest entry in row 0.
    std::reverse(m_entries.begin(), m_entries.end());

    // Index 0 is the "all operators" item. Any other choice is remembered by its text so it can be
    // restored after the list is rebuilt.
    const QString chosen = m_who->currentIndex() > 0 ? m_who->currentText() : QString();
    QStringList people;
    for (const ActivityEntry &e : m_entries)
        if (!people.contains(e.who))
            people << e.who;
    people.sort();
    // Blocking the combo's signals keeps clear() and addItems() from running applyFilter while the
    // list is half built and the table still holds the old rows. applyFilter runs explicitly
    // below.
    const QSignalBlocker block(m_who);
    m_who->clear();
    m_who->addItem(tr("全部"));
    m_who->addItems(people);
    // If the chosen operator no longer appears in the log, findText returns -1 and the filter
    // falls back to index 0, all operators.
    m_who->setCurrentIndex(qMax(0, m_who->findText(chosen)));

    m_table->setRowCount(int(m_entries.size()));
    for (int row = 0; row < m_entries.size(); ++row) {
        const ActivityEntry &e = m_entries.at(row);
        const QString texts[ColumnCount] = {
            e.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), e.who, operationText(e.op),
            rangeText(e), matrixText(e), e.scene, outcomeText(e.outcome), e.reason};
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            if (column == Time)
                item->setToolTip(ActivityEntry::timeText(e.time));
            m_table->setItem(row, column, item);
        }
    }
    m_table->resizeColumnsToContents();
    applyFilter();
    if (skipped > 0)
        m_count->setToolTip(tr("%1 行无法读取，未显示").arg(skipped));
}

void ActivityViewer::applyFilter()
{
    const QString who = m_who->currentIndex() > 0 ? m_who->currentText() : QString();
    const QString text = m_text->text().trimmed();
    int shown = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // The operator filter is an exact match on the Who cell. The text filter is a
        // case-insensitive substring match on any displayed cell, which for the time column means
        // its shown text, not the tooltip.
        bool match = who.isEmpty() || m_table->item(row, Who)->text() == who;
        if (match && !text.isEmpty()) {
            match = false;
            for (int column = 0; column < ColumnCount && !match; ++column)
                match = m_table->item(row, column)->text().contains(text, Qt::CaseInsensitive);
        }
        m_table->setRowHidden(row, !match);
        shown += match ? 1 : 0;
    }
    // Shows the visible rows against all rows, e.g. 12 / 340.
    m_count->setText(tr("%1 / %2 条").arg(shown).arg(m_table->rowCount()));
}

QByteArray ActivityViewer::csv() const
{
    QStringList lines;
    QStringList header;
    for (int column = 0; column < ColumnCount; ++column)
        header << csvField(m_table->horizontalHeaderItem(column)->text());
    lines << header.join(QLatin1Char(','));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // Hidden rows are skipped, so the export follows the current filters.
        if (m_table->isRowHidden(row))
            continue;
        QStringList fields;
        for (int column = 0; column < ColumnCount; ++column)
            fields << csvField(column == Time ? m_table->item(row, column)->toolTip()
                                              : m_table->item(row, column)->text());
        lines << fields.join(QLatin1Char(','));
    }
    // With a byte-order mark, spreadsheets read the Chinese texts as UTF-8.
    return "\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

bool ActivityViewer::exportTo(const QString &path, QString *error) const
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves any existing file at path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv()) < 0 || !file.commit()) {
        if (error)
            *error = tr("无法写入 %1：%2").arg(path, file.errorString());
        return false;
    }
    return true;
}

void ActivityViewer::exportClicked()
{
    const QString path = m_askFile(this);
    // An empty path means the dialog was cancelled, so nothing is written and nothing is reported.
    if (path.isEmpty())
        return;
    QString error;
    if (!exportTo(path, &error))
        m_prompter.message(error, tr("导出CSV"), Prompter::Icon::Error);
}
