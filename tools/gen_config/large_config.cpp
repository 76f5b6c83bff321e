/*
 * Builds one XML configuration at the sizes fixed by the constants below and returns it in the
 * requested encoding. makeLargeConfig appends every section in document order to one QString. It
 * uses window for the scene and live window elements and matrix for each matrix with its named
 * channels. The text is converted only at the end: to UTF-8, and then through the document's
 * encoder when another encoding is asked for. That way the XML declaration written first names the
 * encoding of the returned bytes.
 */
#include "large_config.h"

#include "config/naming.h"
#include "config/xml_encoding.h"

#include <stdexcept>

namespace {

constexpr int Side = 32;
constexpr int AvMatrices = 8;
constexpr int VgaMatrices = 2;
constexpr int Channels = 128;
constexpr int Scenes = 999;
constexpr int WindowsPerScene = 16;

QString num(qint64 n, int width = 0)
{
    return fixedWidthNumber(n, width);
}

// Window w of a layout: a 4 x 4 arrangement of equal rectangles.
QString window(int w, bool sceneOrder)
{
    // Four windows per row, each 200 x 112: w = 5 gives x1 = 200 and y1 = 112, so the rectangle
    // runs from 200,112 to 400,224; the 16 windows tile 800 x 448.
    const int x1 = (w % 4) * 200, y1 = (w / 4) * 112;
    const QString rect = QStringLiteral("x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"")
                             .arg(x1).arg(y1).arg(x1 + 200).arg(y1 + 112);
    // source cycles through 1..10 (w = 12 gives 3), while matrix_in is simply w + 1.
    const QString source = QString::number(w % 10 + 1), in = QString::number(w + 1);
    // sceneOrder changes only the attribute order: scenes put source first and the live list puts
    // multi first; the values are identical.
    const QString tail = sceneOrder
        ? QStringLiteral("source=\"%1\" matrix_in=\"%2\" ismy=\"0\" multi=\"1\"").arg(source, in)
        : QStringLiteral("multi=\"1\" source=\"%1\" matrix_in=\"%2\" ismy=\"0\"").arg(source, in);
    return QStringLiteral("<W%1 %2 %3/>").arg(num(w + 1, 3), rect, tail);
}

void matrix(QString &x, const QString &prefix, int number, const QString &in, const QString &out)
{
    // jzin and jzout both receive Channels, and the serial port is one above the matrix number, so
    // matrix 1 uses com 2.
    x += QStringLiteral("<%1%2 desc=\"%3号矩阵\" prot=\"demo_av\" jzin=\"%4\" jzout=\"%4\" com=\"%5\""
                        " baud=\"9600\" parity=\"偶\" enable=\"True\">\n")
             .arg(prefix, num(number, 2), QString::number(number)).arg(Channels).arg(number + 1);
    for (const QString &container : {in, out}) {
        x += QStringLiteral("<%1>\n").arg(container);
        // The label is chosen by comparing the container name with in, so in and out must differ
        // for the output labels to appear.
        for (int p = 1; p <= Channels; ++p)
            x += QStringLiteral("<P%1>%2通道%3</P%1>\n")
                     .arg(num(p, 3), container == in ? QStringLiteral("输入") : QStringLiteral("输出"),
                          QString::number(p));
        x += QStringLiteral("</%1>\n").arg(container);
    }
    x += QStringLiteral("</%1%2>\n").arg(prefix, num(number, 2));
}

} // namespace

QByteArray makeLargeConfig(const QString &encoding)
{
    QString x;
    // 4 << 20 reserves 4,194,304 characters up front, so the many appends rarely reallocate.
    x.reserve(4 << 20);
    x += QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<!-- 大型配置：32 x 32 屏 -->\n<info>\n")
             .arg(encoding);
    x += QStringLiteral("<SYS corpname=\"测试单位\" Title=\"幕墙控制系统\" temperature=\"60\""
                        " command_delay=\"100\" About=\"演示\"/>\n"
                        "<PSW Administrator=\"admin\" User=\"user\" Last=\"0\"/>\n<Mode>1</Mode>\n");
    x += QStringLiteral("<matrix");
    for (int k = 1; k <= AvMatrices; ++k)
        x += QStringLiteral(" AV%1=\"%2\"").arg(num(k, 2), k == 1 ? QStringLiteral("True") : QStringLiteral("False"));
    x += QStringLiteral(" VGA09=\"True\" VGA10=\"False\"/>\n<monitor>\n");
    x += QStringLiteral("<M01 desc=\"一号屏组\" com=\"1\" row=\"%1\" col=\"%1\" AVjz=\"AV01\""
                        " RGBjz=\"RGB01\" baud=\"9600\" DPI=\"1920*1080\" width=\"1210\""
                        " high=\"681\" VPF=\"3.5\" HPF=\"3.5\" enable=\"True\">\n")
             .arg(Side);
    const int units = Side * Side;
    for (int u = 1; u <= units; ++u) {
        x += QStringLiteral("<U%1").arg(num(u, 2));
        for (int k = 1; k <= AvMatrices; ++k)
            x += QStringLiteral(" AV%1=\"%2\"").arg(num(k, 2), num(u + (k - 1) * units, 2));
        for (int k = 1; k <= VgaMatrices; ++k)
            x += QStringLiteral(" VGA%1=\"%2\"").arg(num(k, 2), num(u + (k - 1) * units, 2));
        x += QStringLiteral(" myno=\"0\">46寸</U%1>\n").arg(num(u, 2));
    }
    x += QStringLiteral("</M01>\n</monitor>\n<AVJZ>\n");
    for (int k = 1; k <= AvMatrices; ++k)
        matrix(x, QStringLiteral("AV"), k, QStringLiteral("AVin"), QStringLiteral("AVout"));
    x += QStringLiteral("</AVJZ>\n<RGBJZ>\n");
    for (int k = 1; k <= VgaMatrices; ++k)
        matrix(x, QStringLiteral("RGB"), k, QStringLiteral("RGBin"), QStringLiteral("RGBout"));
    x += QStringLiteral("</RGBJZ>\n<预设方案>\n");
    for (int s = 1; s <= Scenes; ++s) {
        x += QStringLiteral("<方案%1 monitor=\"0\" name=\"场景%2\" content=\"\" begdate=\"%3\""
                            " begtime=\"%4:00:00\" enable=\"0\">\n")
                 .arg(num(s, 3), QString::number(s), QString::number(s % 7 + 1), num(s % 24, 2));
        for (int w = 0; w < WindowsPerScene; ++w)
            x += window(w, true) + QLatin1Char('\n');
        x += QStringLiteral("</方案%1>\n").arg(num(s, 3));
    }
    x += QStringLiteral("</预设方案>\n<漫游>\n<M01>\n");
    for (int w = 0; w < WindowsPerScene; ++w)
        x += window(w, false) + QLatin1Char('\n');
    x += QStringLiteral("</M01>\n</漫游>\n</info>\n");

    const QByteArray utf8 = x.toUtf8();
    // A UTF-8 target returns the converted bytes as they are. Any other encoding goes through the
    // document's encoder, and a character it cannot hold raises runtime_error instead of returning
    // partial text.
    if (xmlencoding::isUtf8(encoding))
        return utf8;
    const xmlencoding::Conversion encoded =
        xmlencoding::encodeFromUtf8(utf8.constData(), size_t(utf8.size()), encoding);
    if (!encoded.ok)
        throw std::runtime_error("the large configuration does not fit the encoding");
    return QByteArray(encoded.text.data(), qsizetype(encoded.text.size()));
}
