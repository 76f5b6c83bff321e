/*
 * Builds the text of a complete cfg_ch.xml from a ConfigRecipe, so each test states only what
 * differs from the defaults. makeConfig pastes the recipe's strings into a fixed layout: SYS, PSW,
 * Mode, matrix, one monitor group M01, two AV matrices, one VGA matrix, the preset scenes and a
 * roaming element. It returns the result as UTF-8 bytes. The strings go in unescaped, so psw,
 * matrix and the child fields must already be XML fragments.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A cfg_ch.xml built for one test: the defaults give a complete, valid file
// that each test changes where its case lies.
struct ConfigRecipe
{
    // rows and cols become the row and col attributes of M01. They are strings, so a test can also
    // give text that is not a number.
    QString rows = QStringLiteral("2");
    QString cols = QStringLiteral("3");
    // Port 0 is never opened: tests of the shell stay off serial devices.
    QString screenCom = QStringLiteral("0");
    QString avCom = QStringLiteral("0");
    QString vgaCom = QStringLiteral("0");
    QString avJzin = QStringLiteral("16");
    QString vgaJzin = QStringLiteral("8");
    QString commandDelay = QStringLiteral("100");
    // The whole attribute text of PSW, inserted as it stands.
    QString psw = QStringLiteral(R"(Administrator="admin" User="user" Last="0")");
    QString matrix = QStringLiteral(
        R"(AV01="True" AV02="False" AV03="False" AV04="False" AV05="False" AV06="False" AV07="False" AV08="False" VGA09="False" VGA10="True")");
    // Left empty, each of these gives an element with no children.
    QString avIn;       // children of AVin
    QString vgaIn;      // children of RGBin
    QString units;      // children of M01
    QString scenes;     // children of 预设方案
    // False leaves SYS out entirely, for the cases where /info/SYS is missing.
    bool withSys = true;
};

inline QByteArray makeConfig(const ConfigRecipe &s)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<info>\n");
    if (s.withSys)
        xml += QStringLiteral("<SYS corpname=\"测试单位\" Title=\"测试标题\" temperature=\"50\" "
                              "command_delay=\"%1\" About=\"关于\"/>\n")
                   .arg(s.commandDelay);
    xml += QStringLiteral("<PSW %1/>\n<Mode>1</Mode>\n<matrix %2/>\n").arg(s.psw, s.matrix);
    xml += QStringLiteral("<monitor><M01 desc=\"屏组\" com=\"%1\" row=\"%2\" col=\"%3\" AVjz=\"AV01\" "
                          "RGBjz=\"RGB01\" baud=\"9600\" enable=\"True\">%4</M01></monitor>\n")
               .arg(s.screenCom, s.rows, s.cols, s.units);
    // Only AV01 takes the recipe's values; AV02 is fixed and disabled.
    xml += QStringLiteral("<AVJZ><AV01 desc=\"AV\" prot=\"AVmatrix\" jzin=\"%1\" jzout=\"16\" com=\"%3\" "
                          "baud=\"9600\" parity=\"奇\" enable=\"True\"><AVin>%2</AVin><AVout/></AV01>"
                          "<AV02 desc=\"AV2\" prot=\"AVmatrix\" jzin=\"4\" jzout=\"4\" com=\"4\" "
                          "baud=\"9600\" parity=\"偶\" enable=\"False\"><AVin/><AVout/></AV02></AVJZ>\n")
               .arg(s.avJzin, s.avIn, s.avCom);
    xml += QStringLiteral("<RGBJZ><RGB01 desc=\"VGA\" prot=\"VGAmatrix\" jzin=\"%1\" jzout=\"8\" com=\"%3\" "
                          "baud=\"19200\" parity=\"偶\" enable=\"True\"><RGBin>%2</RGBin><RGBout/></RGB01>"
                          "</RGBJZ>\n")
               .arg(s.vgaJzin, s.vgaIn, s.vgaCom);
    xml += QStringLiteral("<预设方案>%1</预设方案>\n<漫游><M01/></漫游>\n</info>\n").arg(s.scenes);
    // The bytes are UTF-8, matching the encoding the declaration names.
    return xml.toUtf8();
}
