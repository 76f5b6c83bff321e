<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>ActivityLog</name>
    <message>
        <source>操作记录 %1 无法轮换</source>
        <translation>The activity log %1 cannot be rotated</translation>
    </message>
    <message>
        <source>操作记录 %1 无法写入：%2</source>
        <translation>The activity log %1 cannot be written: %2</translation>
    </message>
</context>
<context>
    <name>ActivityViewer</name>
    <message>
        <source>AV矩阵切换</source>
        <translation>AV matrix routing</translation>
    </message>
    <message>
        <source>VGA矩阵切换</source>
        <translation>VGA matrix routing</translation>
    </message>
    <message>
        <source>拼接</source>
        <translation>Splice</translation>
    </message>
    <message>
        <source>分解</source>
        <translation>Split</translation>
    </message>
    <message>
        <source>信源</source>
        <translation>Input Source</translation>
    </message>
    <message>
        <source>分配器拼接</source>
        <translation>Distributor Splice</translation>
    </message>
    <message>
        <source>消隐 开</source>
        <translation>Blanking on</translation>
    </message>
    <message>
        <source>消隐 关</source>
        <translation>Blanking off</translation>
    </message>
    <message>
        <source>边框刷新</source>
        <translation>Border applied</translation>
    </message>
    <message>
        <source>VGA自动调整</source>
        <translation>VGA Auto Adjust</translation>
    </message>
    <message>
        <source>初始场景</source>
        <translation>Initial Scene</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Power Off</translation>
    </message>
    <message>
        <source>调用场景</source>
        <translation>Scene recall</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Log-in</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>已发送</source>
        <translation>sent</translation>
    </message>
    <message>
        <source>已记录为漫游窗口</source>
        <translation>recorded as a roaming window</translation>
    </message>
    <message>
        <source>拒绝</source>
        <translation>refused</translation>
    </message>
    <message>
        <source>串口没有打开</source>
        <translation>serial port not open</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>done</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>saved</translation>
    </message>
    <message>
        <source>未改动</source>
        <translation>unchanged</translation>
    </message>
    <message>
        <source>操作记录</source>
        <translation>Activity Log</translation>
    </message>
    <message>
        <source>操作者：</source>
        <translation>Operator:</translation>
    </message>
    <message>
        <source>操作者</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>查找：</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>单元</source>
        <translation>units </translation>
    </message>
    <message>
        <source>矩阵/输入</source>
        <translation>Matrix/input</translation>
    </message>
    <message>
        <source>场景</source>
        <translation>Scene</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>原因</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>导出CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>%1 行无法读取，未显示</source>
        <translation>%1 line(s) could not be read and are not shown</translation>
    </message>
    <message>
        <source>%1 / %2 条</source>
        <translation>%1 / %2 entries</translation>
    </message>
    <message>
        <source>无法写入 %1：%2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>文件或目录不存在</source>
        <translation>no such file or directory</translation>
    </message>
    <message>
        <source>没有访问权限</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>不允许的操作</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>只读文件系统</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>磁盘配额已满</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>文件超过允许的大小</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>这是一个目录</source>
        <translation>it is a directory</translation>
    </message>
    <message>
        <source>路径中有一部分不是目录</source>
        <translation>a part of the path is not a directory</translation>
    </message>
    <message>
        <source>输入输出错误</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>打开的文件过多</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>文件名过长</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <source>符号链接层数过多</source>
        <translation>too many levels of symbolic links</translation>
    </message>
    <message>
        <source>设备或资源忙</source>
        <translation>device or resource busy</translation>
    </message>
    <message>
        <source>系统错误 %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>目标不是普通文件</source>
        <translation>the target is not a regular file</translation>
    </message>
    <message>
        <source>无法访问文件</source>
        <translation>cannot access the file</translation>
    </message>
    <message>
        <source>无法在目录 %1 中创建临时文件</source>
        <translation>cannot create a temporary file in the folder %1</translation>
    </message>
    <message>
        <source>无法设置临时文件 %1 的权限</source>
        <translation>cannot set the permissions of the temporary file %1</translation>
    </message>
    <message>
        <source>写入临时文件 %1 失败</source>
        <translation>writing the temporary file %1 failed</translation>
    </message>
    <message>
        <source>无法把临时文件 %1 写入磁盘</source>
        <translation>cannot flush the temporary file %1 to the disk</translation>
    </message>
    <message>
        <source>关闭临时文件 %1 失败</source>
        <translation>closing the temporary file %1 failed</translation>
    </message>
    <message>
        <source>无法用临时文件 %1 替换原文件</source>
        <translation>cannot replace the file with the temporary file %1</translation>
    </message>
    <message>
        <source>文件已替换，但无法打开目录 %1 以同步</source>
        <translation>the file was replaced, but the folder %1 cannot be opened to sync it</translation>
    </message>
    <message>
        <source>文件已替换，但无法同步目录 %1</source>
        <translation>the file was replaced, but the folder %1 cannot be synced</translation>
    </message>
</context>
<context>
    <name>CollapsibleGroupBar</name>
    <message>
        <source>功能组</source>
        <translation>Function groups</translation>
    </message>
</context>
<context>
    <name>CommandList</name>
    <message>
        <source>内存不足，无法创建命令节点</source>
        <translation>Out of memory: cannot create a command node</translation>
    </message>
</context>
<context>
    <name>CommandSenders</name>
    <message>
        <source>串口没有打开！</source>
        <translation>The serial port is not open!</translation>
    </message>
</context>
<context>
    <name>ConfigDocument</name>
    <message>
        <source>内存不足</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>XML 声明或处理指令格式错误</source>
        <translation>malformed XML declaration or processing instruction</translation>
    </message>
    <message>
        <source>注释格式错误</source>
        <translation>malformed comment</translation>
    </message>
    <message>
        <source>CDATA 段格式错误</source>
        <translation>malformed CDATA section</translation>
    </message>
    <message>
        <source>文档类型声明格式错误</source>
        <translation>malformed document type declaration</translation>
    </message>
    <message>
        <source>文本格式错误</source>
        <translation>malformed text</translation>
    </message>
    <message>
        <source>开始标签格式错误</source>
        <translation>malformed start tag</translation>
    </message>
    <message>
        <source>属性格式错误</source>
        <translation>malformed attribute</translation>
    </message>
    <message>
        <source>结束标签格式错误</source>
        <translation>malformed end tag</translation>
    </message>
    <message>
        <source>结束标签与开始标签不匹配</source>
        <translation>the end tag does not match the start tag</translation>
    </message>
    <message>
        <source>文件中没有根元素</source>
        <translation>the file has no root element</translation>
    </message>
    <message>
        <source>XML 格式错误</source>
        <translation>malformed XML</translation>
    </message>
    <message>
        <source>无法加载配置文件 %1：第 %2 行第 %3 列：%4</source>
        <translation>Cannot load the configuration file %1: line %2, column %3: %4</translation>
    </message>
    <message>
        <source>无法加载配置文件 %1：%2</source>
        <translation>Cannot load the configuration file %1: %2</translation>
    </message>
    <message>
        <source>无法保存配置文件 %1：%2</source>
        <translation>Cannot save the configuration file %1: %2</translation>
    </message>
    <message>
        <source>（文件按其声明的编码 %1 读取）</source>
        <translation> (the file was read in its declared encoding %1)</translation>
    </message>
    <message>
        <source>不支持 UTF-16 或 UTF-32 编码的文件</source>
        <translation>files in UTF-16 or UTF-32 are not supported</translation>
    </message>
    <message>
        <source>文件以 UTF-8 字节顺序标记开头，但声明的编码是“%1”</source>
        <translation>the file starts with a UTF-8 byte order mark but declares the encoding &quot;%1&quot;</translation>
    </message>
    <message>
        <source>不是有效的 UTF-8 字节序列（%1）</source>
        <translation>invalid UTF-8 byte sequence (%1)</translation>
    </message>
    <message>
        <source>第 %1 字节处的字节序列（%2）不是有效的 %3 编码</source>
        <translation>the byte sequence at byte %1 (%2) is not valid %3</translation>
    </message>
    <message>
        <source>文件在一个 %1 字符的中间结束</source>
        <translation>the file ends in the middle of a %1 character</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>文件不完整，在所有元素结束之前就结束了</source>
        <translation>the file is incomplete: it ends before all elements are closed</translation>
    </message>
    <message>
        <source>根元素 %1 之后还有元素 %2</source>
        <translation>element %2 follows the root element %1</translation>
    </message>
    <message>
        <source>注释中不能有“--”，也不能以“-”结尾</source>
        <translation>a comment must not contain &quot;--&quot; nor end with &quot;-&quot;</translation>
    </message>
    <message>
        <source>XML 声明只能写在文件的最开头</source>
        <translation>the XML declaration must be at the very start of the file</translation>
    </message>
    <message>
        <source>文档类型声明中不能声明实体或引用外部定义：本程序不展开实体，保存时会改变它们</source>
        <translation>the document type declaration must not declare entities or refer to external definitions: this program does not expand entities and saving would change them</translation>
    </message>
    <message>
        <source>元素名 %1</source>
        <translation>element name %1</translation>
    </message>
    <message>
        <source>元素 %1 的属性名 %2</source>
        <translation>attribute name %2 of element %1</translation>
    </message>
    <message>
        <source>元素 %1 的文本</source>
        <translation>text of element %1</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>comment</translation>
    </message>
    <message>
        <source>元素 %1 中的注释</source>
        <translation>comment in element %1</translation>
    </message>
    <message>
        <source>声明或处理指令</source>
        <translation>declaration or processing instruction</translation>
    </message>
    <message>
        <source>字符“%1”（U+%2）无法用文件的编码 %3 表示</source>
        <translation>the character &quot;%1&quot; (U+%2) cannot be written in the file&apos;s encoding %3</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>无法打开文件：%1</source>
        <translation>cannot open the file: %1</translation>
    </message>
    <message>
        <source>无法读取文件：%1</source>
        <translation>cannot read the file: %1</translation>
    </message>
    <message>
        <source>根元素应为 info，而不是 %1</source>
        <translation>the root element must be info, not %1</translation>
    </message>
    <message>
        <source>缺少元素 %1/%2</source>
        <translation>element %1/%2 is missing</translation>
    </message>
    <message>
        <source>：文件声明的编码 %1 无法表示元素名“%2”</source>
        <translation>: the encoding %1 declared by the file cannot represent the element name &quot;%2&quot;</translation>
    </message>
    <message>
        <source>缺少屏组元素 /info/monitor/M01</source>
        <translation>the wall group element /info/monitor/M01 is missing</translation>
    </message>
    <message>
        <source>/info/monitor 的第一个子元素应为屏组 M01，而不是 %1</source>
        <translation>the first child of /info/monitor must be the wall group M01, not %1</translation>
    </message>
    <message>
        <source>屏组 %1 的属性 %2 指向的矩阵 %3/%4 不存在</source>
        <translation>the matrix %3/%4 named by attribute %2 of wall group %1 does not exist</translation>
    </message>
    <message>
        <source>XML 声明中的 %1=&quot;%2&quot; 不合 XML 的格式</source>
        <translation>the XML declaration&apos;s %1=&quot;%2&quot; is not in XML form</translation>
    </message>
    <message>
        <source>内存不足，无法读取配置文档的元素 %1</source>
        <translation>Out of memory: cannot read the element %1 of the configuration document</translation>
    </message>
    <message>
        <source>无法写出配置文档的元素 %1</source>
        <translation>Cannot write the element %1 of the configuration document</translation>
    </message>
</context>
<context>
    <name>ConfigNode</name>
    <message>
        <source>配置文档中的元素不存在，无法%1</source>
        <translation>The element is not in the configuration document; cannot %1</translation>
    </message>
    <message>
        <source>“%1”不是有效的%2名称</source>
        <translation>&quot;%1&quot; is not a valid %2 name</translation>
    </message>
    <message>
        <source>设置属性</source>
        <translation>set an attribute</translation>
    </message>
    <message>
        <source>元素 %1 没有属性 %2</source>
        <translation>Element %1 has no attribute %2</translation>
    </message>
    <message>
        <source>添加属性</source>
        <translation>add an attribute</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>attribute</translation>
    </message>
    <message>
        <source>配置文档中的元素不存在，无法读取属性 %1</source>
        <translation>The element is not in the configuration document; cannot read attribute %1</translation>
    </message>
    <message>
        <source>元素 %1 缺少属性 %2</source>
        <translation>Element %1 lacks the attribute %2</translation>
    </message>
    <message>
        <source>元素 %1 的属性 %2 的值“%3”不是%4</source>
        <translation>The value &quot;%3&quot; of attribute %2 of element %1 is not %4</translation>
    </message>
    <message>
        <source>有效的整数</source>
        <translation>a valid whole number</translation>
    </message>
    <message>
        <source>布尔值（True、False 或数字）</source>
        <translation>a Boolean (True, False or a number)</translation>
    </message>
    <message>
        <source>时间（hh:nn:ss）</source>
        <translation>a time (hh:nn:ss)</translation>
    </message>
    <message>
        <source>配置文档中的元素不存在，无法读取文本</source>
        <translation>The element is not in the configuration document; cannot read its text</translation>
    </message>
    <message>
        <source>元素 %1 的文本“%2”不是有效的整数</source>
        <translation>The text &quot;%2&quot; of element %1 is not a valid whole number</translation>
    </message>
    <message>
        <source>写入文本</source>
        <translation>write its text</translation>
    </message>
    <message>
        <source>添加子元素</source>
        <translation>add a child element</translation>
    </message>
    <message>
        <source>元素</source>
        <translation>element</translation>
    </message>
    <message>
        <source>删除子元素</source>
        <translation>remove a child element</translation>
    </message>
    <message>
        <source>%1 不是 %2 的子元素，无法删除</source>
        <translation>%1 is not a child of %2 and cannot be removed</translation>
    </message>
    <message>
        <source>（空元素）</source>
        <translation>(no element)</translation>
    </message>
</context>
<context>
    <name>ConsoleCore</name>
    <message>
        <source>配置文件缺少元素 %1</source>
        <translation>The configuration file lacks the element %1</translation>
    </message>
    <message>
        <source>元素 %1 的属性 jzin 的值 %2 超出范围 0 … 1024</source>
        <translation>The value %2 of attribute jzin of element %1 is outside 0 … 1024</translation>
    </message>
</context>
<context>
    <name>EditionFile</name>
    <message>
        <source>help.html</source>
        <translation>help_en.html</translation>
    </message>
    <message>
        <source>logo.gif</source>
        <translation>logo_en.gif</translation>
    </message>
    <message>
        <source>start.gif</source>
        <translation>start_en.gif</translation>
    </message>
    <message>
        <source>bk1.gif</source>
        <translation>bk1_en.gif</translation>
    </message>
</context>
<context>
    <name>GridText</name>
    <message>
        <source>范围：第 %1 行第 %2 列 -- 第 %3 行第 %4 列</source>
        <translation>Range: row %1, column %2 -- row %3, column %4</translation>
    </message>
    <message>
        <source>单元 %1：%2</source>
        <translation>Unit %1: %2</translation>
    </message>
    <message>
        <source>单元 %1：%2，%3</source>
        <translation>Unit %1: %2, %3</translation>
    </message>
    <message>
        <source>已拼接</source>
        <translation>spliced</translation>
    </message>
    <message>
        <source>未拼接</source>
        <translation>not spliced</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>配置文件缺少元素 %1</source>
        <translation>The configuration file lacks the element %1</translation>
    </message>
</context>
<context>
    <name>MatrixSettings</name>
    <message>
        <source>矩阵输入数</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>矩阵输出数</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>串口号</source>
        <translation>COM port</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>%1矩阵%2 输入通道命名</source>
        <translation>%1 matrix %2: input names</translation>
    </message>
    <message>
        <source>%1矩阵%2 输出通道命名</source>
        <translation>%1 matrix %2: output names</translation>
    </message>
</context>
<context>
    <name>MatrixSettingsDialog</name>
    <message>
        <source>奇</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>偶</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>AV矩阵设置</source>
        <translation>AV Matrix Settings</translation>
    </message>
    <message>
        <source>VGA矩阵设置</source>
        <translation>VGA Matrix Settings</translation>
    </message>
    <message>
        <source>矩阵号</source>
        <translation>Matrix</translation>
    </message>
    <message>
        <source>矩阵说明  </source>
        <translation>Description</translation>
    </message>
    <message>
        <source>矩阵协议</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>矩阵输入数</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>矩阵输出数</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>串口号</source>
        <translation>COM port</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>奇偶校验</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>输入通道命名</source>
        <translation>Input Names</translation>
    </message>
    <message>
        <source>输出通道命名</source>
        <translation>Output Names</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>配置文件中没有矩阵元素 %1，修改没有保存。</source>
        <translation>The configuration file has no matrix element %1; the change was not saved.</translation>
    </message>
</context>
<context>
    <name>Naming</name>
    <message>
        <source>无法确定“%1”的下一个编号：容器元素不存在</source>
        <translation>Cannot find the next number for &quot;%1&quot;: the container element does not exist</translation>
    </message>
    <message>
        <source>无法确定下一个编号：%1 的最后一个子元素“%2”不是“%3”加数字的名称</source>
        <translation>Cannot find the next number: the last child &quot;%2&quot; of %1 is not named &quot;%3&quot; followed by digits</translation>
    </message>
</context>
<context>
    <name>Prompter</name>
    <message>
        <source>幕墙控制系统</source>
        <translation>Video Wall Control System</translation>
    </message>
</context>
<context>
    <name>ProtocolDriver</name>
    <message>
        <source>矩阵没有设置协议驱动（prot 为空）</source>
        <translation>The matrix has no protocol driver (prot is empty)</translation>
    </message>
    <message>
        <source>协议驱动名称“%1”无效：不能含有路径</source>
        <translation>Invalid protocol driver name &quot;%1&quot;: it must not contain a path</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>配置文件 %1 无法使用：
%2</source>
        <translation>The configuration file %1 cannot be used:
%2</translation>
    </message>
</context>
<context>
    <name>RemoteApi</name>
    <message>
        <source>屏幕墙 %1 行 %2 列，单元 1 到 %3</source>
        <translation>the wall of %1 rows and %2 columns, units 1 to %3</translation>
    </message>
    <message>
        <source>“first”和“last”要是单元号（整数）</source>
        <translation>&quot;first&quot; and &quot;last&quot; must be unit numbers (whole numbers)</translation>
    </message>
    <message>
        <source>单元 %1 到 %2 超出%3</source>
        <translation>Units %1 to %2 lie outside %3</translation>
    </message>
    <message>
        <source>单元 %1 不在单元 %2 的左上方：“first”是左上角，“last”是右下角</source>
        <translation>Unit %1 is not above and left of unit %2: &quot;first&quot; is the top left corner, &quot;last&quot; the bottom right</translation>
    </message>
    <message>
        <source>“rows”和“columns”要是两个整数的数组，如 [1, 2]</source>
        <translation>&quot;rows&quot; and &quot;columns&quot; must be arrays of two whole numbers, such as [1, 2]</translation>
    </message>
    <message>
        <source>第 %1–%2 行第 %3–%4 列超出%5</source>
        <translation>Rows %1–%2, columns %3–%4 lie outside %5</translation>
    </message>
    <message>
        <source>行和列都要从小到大给出</source>
        <translation>Rows and columns must be given from low to high</translation>
    </message>
    <message>
        <source>缺少范围：给出“first”和“last”（单元号），或“rows”和“columns”</source>
        <translation>Missing range: give &quot;first&quot; and &quot;last&quot; (unit numbers), or &quot;rows&quot; and &quot;columns&quot;</translation>
    </message>
</context>
<context>
    <name>RemoteConfig</name>
    <message>
        <source>sys.ini [REMOTE] PORT“%1”不是 1 到 65535 之间的端口号</source>
        <translation>sys.ini [REMOTE] PORT &quot;%1&quot; is not a port number from 1 to 65535</translation>
    </message>
    <message>
        <source>sys.ini [REMOTE] TOKEN 至少要有 %1 个字符</source>
        <translation>sys.ini [REMOTE] TOKEN must have at least %1 characters</translation>
    </message>
    <message>
        <source>sys.ini [REMOTE] ADDRESS“%1”不是 IP 地址</source>
        <translation>sys.ini [REMOTE] ADDRESS &quot;%1&quot; is not an IP address</translation>
    </message>
</context>
<context>
    <name>RemoteModule</name>
    <message>
        <source>远程控制模块无法加载：%1</source>
        <translation>The remote control library cannot be loaded: %1</translation>
    </message>
</context>
<context>
    <name>RemoteServer</name>
    <message>
        <source>远程控制无法在 %1:%2 上监听：%3</source>
        <translation>Remote control cannot listen on %1:%2: %3</translation>
    </message>
    <message>
        <source>请求内容超过 %1 字节</source>
        <translation>The request body exceeds %1 bytes</translation>
    </message>
    <message>
        <source>缺少 Authorization: Bearer &lt;令牌&gt;</source>
        <translation>Missing Authorization: Bearer &lt;token&gt;</translation>
    </message>
    <message>
        <source>令牌不对</source>
        <translation>Wrong token</translation>
    </message>
    <message>
        <source>控制台在登录界面，还没有用户登录</source>
        <translation>The console is at the log-in dialog; nobody has logged in yet</translation>
    </message>
    <message>
        <source>没有这个地址：%1</source>
        <translation>No such path: %1</translation>
    </message>
    <message>
        <source>%1 只接受 %2</source>
        <translation>%1 accepts only %2</translation>
    </message>
    <message>
        <source>since“%1”不是 ISO 8601 时间，如 2024-03-07T09:30:00+08:00</source>
        <translation>since &quot;%1&quot; is not an ISO 8601 time such as 2024-03-07T09:30:00+08:00</translation>
    </message>
    <message>
        <source>请求内容不是 JSON：%1（第 %2 个字符）</source>
        <translation>The request body is not JSON: %1 (character %2)</translation>
    </message>
    <message>
        <source>请求内容要是一个 JSON 对象</source>
        <translation>The request body must be a JSON object</translation>
    </message>
    <message>
        <source>场景号“%1”不对：要是 1 到 999 的数</source>
        <translation>Scene number &quot;%1&quot; is wrong: it must be a number from 1 to 999</translation>
    </message>
    <message>
        <source>缺少“input”：屏幕的输入，如 &quot;HDMI1&quot;</source>
        <translation>Missing &quot;input&quot;: the screens&apos; input, such as &quot;HDMI1&quot;</translation>
    </message>
    <message>
        <source>控制台没有开机操作（“开机”按钮不可用），只能关机</source>
        <translation>The console has no power-on operation (the &quot;Power On&quot; button is unavailable); only power off</translation>
    </message>
    <message>
        <source>“state”要是 &quot;off&quot;</source>
        <translation>&quot;state&quot; must be &quot;off&quot;</translation>
    </message>
    <message>
        <source>“kind”要是 &quot;AV&quot; 或 &quot;VGA&quot;</source>
        <translation>&quot;kind&quot; must be &quot;AV&quot; or &quot;VGA&quot;</translation>
    </message>
    <message>
        <source>“matrix”和“input”要是整数</source>
        <translation>&quot;matrix&quot; and &quot;input&quot; must be whole numbers</translation>
    </message>
    <message>
        <source>%1 矩阵号要在 1 到 %2 之间</source>
        <translation>The %1 matrix number must be from 1 to %2</translation>
    </message>
    <message>
        <source>输入通道 %1 不存在</source>
        <translation>Input %1 does not exist</translation>
    </message>
</context>
<context>
    <name>RoamingStore</name>
    <message>
        <source>配置文件缺少元素 %1</source>
        <translation>The configuration file lacks the element %1</translation>
    </message>
    <message>
        <source>%1 的属性 multi 为“%2”，只能是 0、1 或 2</source>
        <translation>Attribute multi of %1 is &quot;%2&quot;; it can only be 0, 1 or 2</translation>
    </message>
    <message>
        <source>漫游窗口的编号已用到 W999，不能再增加设计操作。请先删除所有操作。</source>
        <translation>The roaming windows have reached W999; no more operations can be added. Delete all operations first.</translation>
    </message>
    <message>
        <source>场景的编号已用到 方案999，不能再保存新场景。请先删除最后一个场景。</source>
        <translation>The scenes have reached number 999; no new scene can be saved. Delete the last scene first.</translation>
    </message>
</context>
<context>
    <name>RoamingWindows</name>
    <message>
        <source>删除该设计操作</source>
        <translation>Delete This Operation</translation>
    </message>
    <message>
        <source>漫游窗口 %1 的记录不在配置文件中（%2）</source>
        <translation>The record of roaming window %1 is not in the configuration file (%2)</translation>
    </message>
    <message>
        <source>漫游窗口</source>
        <translation>Roaming window</translation>
    </message>
    <message>
        <source>配置文件缺少元素 /info/monitor/M01</source>
        <translation>The configuration file lacks the element /info/monitor/M01</translation>
    </message>
    <message>
        <source>同一块屏,只能存在一个漫游窗体,本次操作无效</source>
        <translation>A screen can hold only one roaming window; this operation was not carried out</translation>
    </message>
    <message>
        <source>请先选择AV矩阵</source>
        <translation>Select an AV matrix first</translation>
    </message>
    <message>
        <source>请先选择VGA矩阵</source>
        <translation>Select a VGA matrix first</translation>
    </message>
</context>
<context>
    <name>RuntimeModel</name>
    <message>
        <source>配置文件缺少元素 %1</source>
        <translation>The configuration file lacks the element %1</translation>
    </message>
    <message>
        <source>元素 %1 的属性 %2 的值 %3 超出范围 %4 … %5</source>
        <translation>The value %3 of attribute %2 of element %1 is outside %4 … %5</translation>
    </message>
    <message>
        <source>配置文件的元素 /info/monitor 没有屏组元素</source>
        <translation>The element /info/monitor of the configuration file has no wall group</translation>
    </message>
</context>
<context>
    <name>SceneDesign</name>
    <message>
        <source>无法载入图片 %1</source>
        <translation>Cannot load the picture %1</translation>
    </message>
</context>
<context>
    <name>SceneRecall</name>
    <message>
        <source>场景“%1”不在配置文件中（%2）</source>
        <translation>Scene &quot;%1&quot; is not in the configuration file (%2)</translation>
    </message>
</context>
<context>
    <name>SceneTable</name>
    <message>
        <source>配置文件缺少元素 %1</source>
        <translation>The configuration file lacks the element %1</translation>
    </message>
</context>
<context>
    <name>ScheduleEdits</name>
    <message>
        <source>起动日期只能是1到7：%1</source>
        <translation>The start day can only be 1 to 7: %1</translation>
    </message>
    <message>
        <source>起动时间不是时:分:秒：%1</source>
        <translation>The start time is not hours:minutes:seconds: %1</translation>
    </message>
    <message>
        <source>您要删除方案%1吗？</source>
        <translation>Do you want to delete scene %1?</translation>
    </message>
</context>
<context>
    <name>ScheduledRecall</name>
    <message>
        <source>定时场景%1已不存在，跳过此次调用。</source>
        <translation>Scheduled scene %1 no longer exists; this recall is skipped.</translation>
    </message>
    <message>
        <source>定时场景%1无法调用，跳过此次调用：
%2</source>
        <translation>Scheduled scene %1 cannot be recalled; this recall is skipped:
%2</translation>
    </message>
</context>
<context>
    <name>Scheduler</name>
    <message>
        <source>幕墙控制系统</source>
        <translation>Video Wall Control System</translation>
    </message>
    <message>
        <source>定时场景 %1（%2）已到时间，正在进行场景设计，暂不调用；保存或取消场景设计后立即调用。</source>
        <translation>Scheduled scene %1 (%2) is due, but a scene design is in progress; it will be recalled as soon as the design is saved or cancelled.</translation>
    </message>
    <message>
        <source>%1 定时调用场景 %2</source>
        <translation>%1 Scheduled recall of scene %2</translation>
    </message>
    <message>
        <source>%1 定时调用场景 %2 失败</source>
        <translation>%1 Scheduled recall of scene %2 failed</translation>
    </message>
    <message>
        <source>定时场景 %1（%2）未调用：场景设计到当天结束仍未保存或取消。</source>
        <translation>Scheduled scene %1 (%2) was not recalled: the scene design was still open at the end of the day.</translation>
    </message>
</context>
<context>
    <name>ScreenSettings</name>
    <message>
        <source>配置文件缺少屏组元素 %1</source>
        <translation>The configuration file lacks the wall group element %1</translation>
    </message>
    <message>
        <source>行数</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>列数</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>%1 行 × %2 列共 %3 个屏单元，超过 %4 个：屏幕命令中的屏单元号只有一个字节，第 %5 个及以后的屏单元无法控制。请减少行数或列数。</source>
        <translation>%1 rows × %2 columns make %3 screen units, more than %4: screen commands carry the unit number in one byte, so unit %5 and beyond could not be controlled. Reduce the rows or columns.</translation>
    </message>
    <message>
        <source>串口号</source>
        <translation>COM port</translation>
    </message>
</context>
<context>
    <name>SerialChannels</name>
    <message>
        <source>COM%1无效,请重新选择串口</source>
        <translation>COM%1 is not valid; choose another serial port</translation>
    </message>
    <message>
        <source>串口COM%1没有打开！</source>
        <translation>Serial port COM%1 is not open!</translation>
    </message>
    <message>
        <source>COM%1重复打开,请重新选择串口</source>
        <translation>COM%1 is already open; choose another serial port</translation>
    </message>
    <message>
        <source>打开</source>
        <translation> open</translation>
    </message>
    <message>
        <source>不存在</source>
        <translation> not found</translation>
    </message>
    <message>
        <source>屏幕:COM%1%2 AV矩阵:COM%3%4 VGA矩阵:COM%5%6</source>
        <translation>Screens: COM%1%2  AV matrix: COM%3%4  VGA matrix: COM%5%6</translation>
    </message>
    <message>
        <source>串口COM%1（%2）的设备已恢复，该串口已重新打开</source>
        <translation>The device of serial port COM%1 (%2) is back; the port has been opened again</translation>
    </message>
</context>
<context>
    <name>SerialLine</name>
    <message>
        <source>串口参数“%1”无效，应为 波特率,校验位,数据位,停止位（例如 9600,n,8,1）</source>
        <translation>Invalid serial settings &quot;%1&quot;: expected baud,parity,data bits,stop bits (for example 9600,n,8,1)</translation>
    </message>
</context>
<context>
    <name>SerialPortLine</name>
    <message>
        <source>串口COM%1（%2）</source>
        <translation>serial port COM%1 (%2)</translation>
    </message>
    <message>
        <source>%1不接受参数 %2：%3</source>
        <translation>%1 does not accept the setting %2: %3</translation>
    </message>
    <message>
        <source>没有权限打开%1</source>
        <translation>No permission to open %1</translation>
    </message>
    <message>
        <source>无法打开%1：%2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>向%1写入失败：%2</source>
        <translation>Writing to %1 failed: %2</translation>
    </message>
    <message>
        <source>%1的设备已断开，该串口已关闭</source>
        <translation>The device of %1 was disconnected; the port has been closed</translation>
    </message>
</context>
<context>
    <name>SettingsCommon</name>
    <message>
        <source>%1必须是 %2 到 %3 之间的整数，“%4”不是。</source>
        <translation>%1 must be a whole number from %2 to %3; &quot;%4&quot; is not.</translation>
    </message>
    <message>
        <source>系统信息已被修改,管理系统需要重启,要马上重启吗?</source>
        <translation>The settings have changed and the console must restart to use them. Restart now?</translation>
    </message>
    <message>
        <source>幕墙控制系统</source>
        <translation>Video Wall Control System</translation>
    </message>
</context>
<context>
    <name>SettingsMenu</name>
    <message>
        <source>无法打开帮助文件 %1</source>
        <translation>Cannot open the help file %1</translation>
    </message>
</context>
<context>
    <name>SharedLibrary</name>
    <message>
        <source>未知错误</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>找不到库文件：%1</source>
        <translation>Library not found: %1</translation>
    </message>
    <message>
        <source>无法加载库文件 %1：%2</source>
        <translation>Cannot load the library %1: %2</translation>
    </message>
    <message>
        <source>库文件 %1 的接口版本为 %2，本程序需要版本 %3</source>
        <translation>The library %1 has interface version %2; this program needs version %3</translation>
    </message>
    <message>
        <source>库文件 %1 没有打开</source>
        <translation>The library %1 is not loaded</translation>
    </message>
    <message>
        <source>库文件 %1 中没有导出函数 %2</source>
        <translation>The library %1 does not export the function %2</translation>
    </message>
</context>
<context>
    <name>Switching</name>
    <message>
        <source>AV矩阵 %1 通道</source>
        <translation>AV matrix input %1</translation>
    </message>
    <message>
        <source>VGA矩阵 %1 通道</source>
        <translation>VGA matrix input %1</translation>
    </message>
</context>
<context>
    <name>SystemSettings</name>
    <message>
        <source>配置文件缺少元素 /info/SYS</source>
        <translation>The configuration file lacks the element /info/SYS</translation>
    </message>
    <message>
        <source>配置文件缺少元素 /info/PSW</source>
        <translation>The configuration file lacks the element /info/PSW</translation>
    </message>
    <message>
        <source>配置文件的 /info/PSW 没有用户 %1 的密码</source>
        <translation>/info/PSW of the configuration file has no password for the user %1</translation>
    </message>
    <message>
        <source>串口命令间隔必须是 %1 到 %2 之间的整数（毫秒），“%3”不是。</source>
        <translation>The command interval must be a whole number of milliseconds from %1 to %2; &quot;%3&quot; is not.</translation>
    </message>
    <message>
        <source>安装目录中没有发现 help.chm 文件</source>
        <translation>No help.chm file found in the installation folder</translation>
    </message>
</context>
<context>
    <name>TF1_main</name>
    <message>
        <source>AV矩阵的输入通道</source>
        <translation>AV matrix input</translation>
    </message>
    <message>
        <source>VGA矩阵的输入通道</source>
        <translation>VGA matrix input</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>新增场景设计</source>
        <translation>New Scene Design</translation>
    </message>
    <message>
        <source>取消场景设计</source>
        <translation>Cancel Scene Design</translation>
    </message>
    <message>
        <source>保存场景设计</source>
        <translation>Save Scene Design</translation>
    </message>
    <message>
        <source>查看所有场景</source>
        <translation>All Scenes and Schedule</translation>
    </message>
    <message>
        <source>初始化场景</source>
        <translation>Initial Scene</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>矩阵设置</source>
        <translation>Matrix Settings</translation>
    </message>
    <message>
        <source>AV  矩阵设置</source>
        <translation>AV Matrix Settings</translation>
    </message>
    <message>
        <source>VGA 矩阵设置</source>
        <translation>VGA Matrix Settings</translation>
    </message>
    <message>
        <source>屏幕设置</source>
        <translation>Screen Settings</translation>
    </message>
    <message>
        <source>密码设置</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System Settings</translation>
    </message>
    <message>
        <source>HELP</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Operator&apos;s Manual</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>信源</source>
        <translation>Input Source</translation>
    </message>
    <message>
        <source>拼接</source>
        <translation>Splice</translation>
    </message>
    <message>
        <source>分解</source>
        <translation>Split</translation>
    </message>
    <message>
        <source>VGA自动调整</source>
        <translation>VGA Auto Adjust</translation>
    </message>
    <message>
        <source>删除所有操作</source>
        <translation>Delete All Operations</translation>
    </message>
    <message>
        <source>进入场景设计</source>
        <translation>Start Scene Design</translation>
    </message>
    <message>
        <source>第一组屏</source>
        <translation>Wall Group 1</translation>
    </message>
    <message>
        <source>单元控制</source>
        <translation>Unit Control</translation>
    </message>
    <message>
        <source>AV 信  号</source>
        <translation>AV Sources</translation>
    </message>
    <message>
        <source>VGA 信号</source>
        <translation>VGA Sources</translation>
    </message>
    <message>
        <source>分配器拼接</source>
        <translation>Distributor Splice</translation>
    </message>
    <message>
        <source>场        景</source>
        <translation>Scenes</translation>
    </message>
    <message>
        <source>公司标志</source>
        <translation>Company logo</translation>
    </message>
    <message>
        <source>开机</source>
        <translation>Power On</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Power Off</translation>
    </message>
    <message>
        <source>消隐功能</source>
        <translation>Blanking</translation>
    </message>
    <message>
        <source>消隐：</source>
        <translation>Blanking:</translation>
    </message>
    <message>
        <source>开</source>
        <translation>On</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>边框：</source>
        <translation>Border:</translation>
    </message>
    <message>
        <source>上：</source>
        <translation>T:</translation>
    </message>
    <message>
        <source>下：</source>
        <translation>B:</translation>
    </message>
    <message>
        <source>左：</source>
        <translation>L:</translation>
    </message>
    <message>
        <source>右：</source>
        <translation>R:</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>初始场景</source>
        <translation>Initial Scene</translation>
    </message>
    <message>
        <source>AV矩阵输入通道</source>
        <translation>AV matrix inputs</translation>
    </message>
    <message>
        <source>选定本矩阵通道，拖入屏幕区域</source>
        <translation>Select an input and drag it onto the wall</translation>
    </message>
    <message>
        <source>VGA矩阵输入通道</source>
        <translation>VGA matrix inputs</translation>
    </message>
    <message>
        <source>场景列表</source>
        <translation>Scenes</translation>
    </message>
    <message>
        <source>选定本场景，拖入屏幕区域调用本场景</source>
        <translation>Select a scene and drag it onto the wall to recall it</translation>
    </message>
    <message>
        <source>上：</source>
        <comment>border field</comment>
        <translation>Top border</translation>
    </message>
    <message>
        <source>下：</source>
        <comment>border field</comment>
        <translation>Bottom border</translation>
    </message>
    <message>
        <source>左：</source>
        <comment>border field</comment>
        <translation>Left border</translation>
    </message>
    <message>
        <source>右：</source>
        <comment>border field</comment>
        <translation>Right border</translation>
    </message>
    <message>
        <source>用户名不存在!</source>
        <translation>Unknown user name!</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>屏幕串口没有打开</source>
        <translation>The screens&apos; serial port is not open</translation>
    </message>
    <message>
        <source>远程控制在 %1:%2 上</source>
        <translation>Remote control on %1:%2</translation>
    </message>
    <message>
        <source>远程控制</source>
        <translation>Remote control</translation>
    </message>
    <message>
        <source>操作记录</source>
        <translation>Activity Log</translation>
    </message>
    <message>
        <source>控制台正在显示对话框，请操作员先关闭它</source>
        <translation>The console is showing a dialog; the operator must close it first</translation>
    </message>
    <message>
        <source>操作员正在进行场景设计</source>
        <translation>The operator is designing a scene</translation>
    </message>
    <message>
        <source>%1串口没有打开</source>
        <translation>The %1 serial port is not open</translation>
    </message>
    <message>
        <source>没有场景 %1</source>
        <translation>No scene %1</translation>
    </message>
    <message>
        <source>%1 矩阵没有输入通道 %2（有 1 到 %3）</source>
        <translation>The %1 matrix has no input %2 (it has 1 to %3)</translation>
    </message>
    <message>
        <source>屏幕没有输入“%1”；可选：%2</source>
        <translation>The screens have no input &quot;%1&quot;; choose from: %2</translation>
    </message>
</context>
<context>
    <name>TF4_fa_save</name>
    <message>
        <source>场景保存</source>
        <translation>Save Scene</translation>
    </message>
    <message>
        <source>方案号：</source>
        <translation>Scene No.:</translation>
    </message>
    <message>
        <source>场景说明：</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>方案说明不能为空！</source>
        <translation>The scene description must not be empty!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>方案%1</source>
        <translation>Scene %1</translation>
    </message>
</context>
<context>
    <name>TF4_faauto_def</name>
    <message>
        <source>起动日期</source>
        <translation>Start day</translation>
    </message>
    <message>
        <source>起动时间</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>定时方案设置</source>
        <translation>Scene Schedule</translation>
    </message>
    <message>
        <source>场景删除</source>
        <translation>Delete Scene</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>定时方案</source>
        <translation>Scheduled scenes</translation>
    </message>
    <message>
        <source>定时场景号</source>
        <translation>Scene No.</translation>
    </message>
    <message>
        <source>屏组号</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>场景说明 </source>
        <translation>Description</translation>
    </message>
    <message>
        <source>删除场景</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>是否启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>方案内容</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>删除方案</source>
        <translation>Delete Scene</translation>
    </message>
    <message>
        <source>第 %1 组屏</source>
        <translation>Wall Group %1</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除方案%1</source>
        <translation>Delete scene %1</translation>
    </message>
    <message>
        <source>幕墙控制系统</source>
        <translation>Video Wall Control System</translation>
    </message>
</context>
<context>
    <name>Tf1_psw</name>
    <message>
        <source>更改密码</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>原 密 码：</source>
        <translation>Current:</translation>
    </message>
    <message>
        <source>新 密 码：</source>
        <translation>New:</translation>
    </message>
    <message>
        <source>确认密码：</source>
        <translation>Confirm:</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>原密码输入错误，请重新输入！</source>
        <translation>The old password is wrong. Please type it again!</translation>
    </message>
    <message>
        <source>信息提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>确认密码与新密码输入不相同，请重新输入！</source>
        <translation>The confirmation differs from the new password. Please type it again!</translation>
    </message>
    <message>
        <source>ZPM管理系统</source>
        <translation>ZPM Management System</translation>
    </message>
    <message>
        <source>原密码输入错误！请重新输入！</source>
        <translation>The old password is wrong! Please type it again!</translation>
    </message>
    <message>
        <source>确认的密码与新密码不一致！请重新输入！</source>
        <translation>The confirmed password does not match the new one! Please type it again!</translation>
    </message>
</context>
<context>
    <name>Tf2_chanel</name>
    <message>
        <source>通道号</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>通道说明  </source>
        <translation>Name</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>配置文件中没有元素 %1，通道名称没有保存。</source>
        <translation>The configuration file has no element %1; the channel name was not saved.</translation>
    </message>
</context>
<context>
    <name>Tf3_about</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>Tf3_cfg_monitor</name>
    <message>
        <source>屏幕设置</source>
        <translation>Screen Settings</translation>
    </message>
    <message>
        <source>屏组号</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>屏组说明  </source>
        <translation>Description</translation>
    </message>
    <message>
        <source>串口号</source>
        <translation>COM</translation>
    </message>
    <message>
        <source>行数</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>列数</source>
        <translation>Cols</translation>
    </message>
    <message>
        <source>AV矩阵</source>
        <translation>AV</translation>
    </message>
    <message>
        <source>RGB矩阵</source>
        <translation>VGA</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud</translation>
    </message>
    <message>
        <source>分辩率(只读)</source>
        <translation>Resolution (read-only)</translation>
    </message>
    <message>
        <source>单元屏宽mm</source>
        <translation>Unit width mm</translation>
    </message>
    <message>
        <source>单元屏高mm</source>
        <translation>Unit height mm</translation>
    </message>
    <message>
        <source>上下拼缝mm</source>
        <translation>Vertical gap mm</translation>
    </message>
    <message>
        <source>左右拼缝mm</source>
        <translation>Horizontal gap mm</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>On</translation>
    </message>
    <message>
        <source>矩阵输出通道与屏单元对应关系表及屏属性设置</source>
        <translation>Matrix Outputs of the Screen Units</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Tf3_psw</name>
    <message>
        <source>请登录</source>
        <translation>Log In</translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>密  码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>用户名不存在!</source>
        <translation>Unknown user name!</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
</context>
<context>
    <name>Tf3_sys</name>
    <message>
        <source>系统设置</source>
        <translation>System Settings</translation>
    </message>
    <message>
        <source>串口命令间隔(默认100MS)</source>
        <translation>Command interval (default 100 ms)</translation>
    </message>
    <message>
        <source>提交</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>Tf4_monitor</name>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>串口监控窗</source>
        <translation>Serial Monitor</translation>
    </message>
</context>
<context>
    <name>Tf4_monitor_unit_cfg</name>
    <message>
        <source>屏单元与矩阵输出通道对照表</source>
        <translation>Screen Units and Matrix Outputs</translation>
    </message>
    <message>
        <source>屏组号</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>屏单元 </source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>屏类型</source>
        <translation>Screen type</translation>
    </message>
    <message>
        <source>AV1-AV8通道设置</source>
        <translation>AV1-AV8 outputs</translation>
    </message>
    <message>
        <source>VGA1-VGA2 通道设置</source>
        <translation>VGA1-VGA2 outputs</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>UnitWiringDialog</name>
    <message>
        <source>屏单元与矩阵输出通道对照表</source>
        <translation>Screen Units and Matrix Outputs</translation>
    </message>
    <message>
        <source>屏组号</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>屏单元 </source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>AV序号</source>
        <translation>AV No.</translation>
    </message>
    <message>
        <source>VGA序号</source>
        <translation>VGA No.</translation>
    </message>
    <message>
        <source>AV矩阵输出通道设置</source>
        <translation>AV matrix output</translation>
    </message>
    <message>
        <source>VGA矩阵输出通道设置</source>
        <translation>VGA matrix output</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>提示：矩阵输出通道选00,说明未接矩阵</source>
        <translation>Note: output 00 means the unit is not wired to the matrix</translation>
    </message>
</context>
<context>
    <name>WallOperations</name>
    <message>
        <source>请先选择AV矩阵</source>
        <translation>Select an AV matrix first</translation>
    </message>
    <message>
        <source>请先选择VGA矩阵</source>
        <translation>Select a VGA matrix first</translation>
    </message>
    <message>
        <source>%1串口没有打开</source>
        <translation>The %1 serial port is not open</translation>
    </message>
    <message>
        <source>命令无法生成</source>
        <translation>The command could not be built</translation>
    </message>
    <message>
        <source>驱动 %1 无法生成命令</source>
        <translation>Driver %1 could not build the command</translation>
    </message>
    <message>
        <source>场景设计中，不发送</source>
        <translation>Scene design in progress; nothing sent</translation>
    </message>
</context>
<context>
    <name>Wallsim</name>
    <message>
        <source>屏幕墙模拟器</source>
        <translation>Video Wall Simulator</translation>
    </message>
    <message>
        <source>屏幕墙模拟器：为配置中的每个串口建立伪终端，解码控制台发出的命令并显示屏幕墙的画面。
无界面模式下，标准输入接受命令 state、flush、power-on、quit。</source>
        <translation>Video wall simulator: opens a pseudo-terminal for every serial port of the configuration, decodes what the console sends and shows the wall.
Without a window, standard input takes the commands state, flush, power-on and quit.</translation>
    </message>
    <message>
        <source>应用程序目录（读取其中的 cfg_ch.xml）</source>
        <translation>application directory (its cfg_ch.xml is read)</translation>
    </message>
    <message>
        <source>串口链接 COM&lt;n&gt; 所在目录，默认 &lt;appdir&gt;/dev</source>
        <translation>folder of the serial port links COM&lt;n&gt;, by default &lt;appdir&gt;/dev</translation>
    </message>
    <message>
        <source>无界面：每条解码的命令和画面变化输出一行到标准输出</source>
        <translation>no window: one line on standard output for each decoded command and change of the wall</translation>
    </message>
    <message>
        <source>把串口链接写入 &lt;appdir&gt;/sys.ini 的 [PORTS] 节</source>
        <translation>write the serial port links into the [PORTS] section of &lt;appdir&gt;/sys.ini</translation>
    </message>
    <message>
        <source>退出时输出 STATE 行（无界面模式总是输出）</source>
        <translation>print the STATE lines on exit (always without a window)</translation>
    </message>
    <message>
        <source>退出时把窗口保存为图片（PNG）</source>
        <translation>save the window as a picture (PNG) on exit</translation>
    </message>
    <message>
        <source>用法：wallsim [--headless] [--write-sys-ini] [--dump-on-exit] &lt;appdir&gt; [linkdir]</source>
        <translation>Usage: wallsim [--headless] [--write-sys-ini] [--dump-on-exit] &lt;appdir&gt; [linkdir]</translation>
    </message>
    <message>
        <source>无法保存图片 %1</source>
        <translation>Cannot save the picture %1</translation>
    </message>
</context>
<context>
    <name>WallsimConfig</name>
    <message>
        <source>配置中没有矩阵 %1，其串口不模拟</source>
        <translation>The configuration has no matrix %1; its serial port is not simulated</translation>
    </message>
    <message>
        <source>AV矩阵的输入通道</source>
        <translation>AV matrix input</translation>
    </message>
    <message>
        <source>VGA矩阵的输入通道</source>
        <translation>VGA matrix input</translation>
    </message>
    <message>
        <source>无法打开配置文件 %1：%2</source>
        <translation>Cannot open the configuration file %1: %2</translation>
    </message>
    <message>
        <source>配置文件 %1 中没有屏组元素 /info/monitor/M01</source>
        <translation>The configuration file %1 has no wall group element /info/monitor/M01</translation>
    </message>
    <message>
        <source>配置文件 %1 中屏组 %2 的行列数无效：row=%3 col=%4</source>
        <translation>The configuration file %1 gives wall group %2 invalid rows or columns: row=%3 col=%4</translation>
    </message>
    <message>
        <source>屏幕数超过255，帧中的单元号只取低8位</source>
        <translation>More than 255 screens: frames carry only the low 8 bits of a unit number</translation>
    </message>
    <message>
        <source>屏组 %1 未启用（enable），控制台不会打开串口</source>
        <translation>Wall group %1 is not enabled (enable); the console will not open its serial port</translation>
    </message>
</context>
<context>
    <name>WallsimEvents</name>
    <message>
        <source>屏幕帧</source>
        <translation>screen frame</translation>
    </message>
    <message>
        <source>单元帧</source>
        <translation>unit frame</translation>
    </message>
    <message>
        <source>切换命令</source>
        <translation>routing command</translation>
    </message>
    <message>
        <source>命令</source>
        <translation>command</translation>
    </message>
    <message>
        <source>单元</source>
        <translation>units </translation>
    </message>
    <message>
        <source>（无法确定区域）</source>
        <translation> (area unknown)</translation>
    </message>
    <message>
        <source>（</source>
        <translation> (</translation>
    </message>
    <message>
        <source>）</source>
        <translation>)</translation>
    </message>
    <message>
        <source>第%1行，第%2列</source>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <source>输入%1</source>
        <translation>input %1</translation>
    </message>
    <message>
        <source>电源</source>
        <translation>power</translation>
    </message>
    <message>
        <source>拼接</source>
        <translation>Splice</translation>
    </message>
    <message>
        <source>消隐</source>
        <translation>blanking</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>border</translation>
    </message>
    <message>
        <source>VGA自动调整</source>
        <translation>VGA Auto Adjust</translation>
    </message>
    <message>
        <source>结束帧</source>
        <translation>trailer</translation>
    </message>
    <message>
        <source>输入选择</source>
        <translation>input select</translation>
    </message>
    <message>
        <source>未知命令 %1</source>
        <translation>unknown command %1</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Power Off</translation>
    </message>
    <message>
        <source>开机</source>
        <translation>Power On</translation>
    </message>
    <message>
        <source>参数 %1</source>
        <translation>parameter %1</translation>
    </message>
    <message>
        <source>合成一个画面</source>
        <translation>one picture across the block</translation>
    </message>
    <message>
        <source>各屏显示完整画面（分解）</source>
        <translation>full picture on each screen (split)</translation>
    </message>
    <message>
        <source>开</source>
        <translation>On</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>上%1 下%2 左%3 右%4</source>
        <translation>top %1 bottom %2 left %3 right %4</translation>
    </message>
    <message>
        <source>%1（代码%2）</source>
        <translation>%1 (code %2)</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>单元帧 漫游窗口删除：单元%1…%2</source>
        <translation>unit frame, roaming window deleted: units %1…%2</translation>
    </message>
    <message>
        <source>单元帧 定时调用方案前导：单元%1…%2</source>
        <translation>unit frame, scheduled scene prelude: units %1…%2</translation>
    </message>
    <message>
        <source>单元帧（未知用途）：%1</source>
        <translation>unit frame (unknown purpose): %1</translation>
    </message>
    <message>
        <source>矩阵切换：输入%1 → 输出%2</source>
        <translation>matrix routing: input %1 → output %2</translation>
    </message>
    <message>
        <source>%1校验错误：%2</source>
        <translation>%1 checksum error: %2</translation>
    </message>
    <message>
        <source>%1不完整：%2</source>
        <translation>%1 incomplete: %2</translation>
    </message>
    <message>
        <source>无法识别的字节（%1个）：%2</source>
        <translation>unrecognised bytes (%1): %2</translation>
    </message>
</context>
<context>
    <name>WallsimModel</name>
    <message>
        <source>AV矩阵</source>
        <translation>AV matrix</translation>
    </message>
    <message>
        <source>VGA矩阵</source>
        <translation>VGA matrix</translation>
    </message>
    <message>
        <source>屏幕%1</source>
        <translation>Screen %1</translation>
    </message>
    <message>
        <source>这条线路上没有屏幕，屏幕帧不起作用</source>
        <translation>no screens on this line; the screen frame has no effect</translation>
    </message>
    <message>
        <source>帧中的单元号或列数无法确定区域（首%1 末%2 列%3），忽略</source>
        <translation>the unit numbers or column count of the frame give no area (first %1, last %2, columns %3); ignored</translation>
    </message>
    <message>
        <source>帧中的列数 %1 与屏幕墙的列数 %2 不符</source>
        <translation>the frame&apos;s column count %1 differs from the wall&apos;s %2</translation>
    </message>
    <message>
        <source>区域 %1 超出屏幕墙（%2行×%3列），忽略</source>
        <translation>area %1 lies outside the wall (%2 rows × %3 columns); ignored</translation>
    </message>
    <message>
        <source>屏幕不认识命令 %1，忽略</source>
        <translation>the screens do not know command %1; ignored</translation>
    </message>
    <message>
        <source>结束帧：%1 没有待执行的命令</source>
        <translation>trailer: %1 has no commands waiting</translation>
    </message>
    <message>
        <source>结束帧：%1 执行 %2 条命令</source>
        <translation>trailer: %1 carries out %2 command(s)</translation>
    </message>
    <message>
        <source>%1 等待结束帧的命令过多，丢弃最早的一条</source>
        <translation>%1: too many commands waiting for a trailer; the oldest is dropped</translation>
    </message>
    <message>
        <source>%1 等待结束帧：%2</source>
        <translation>%1 waits for a trailer: %2</translation>
    </message>
    <message>
        <source>%1 的参数 %2 无效，忽略</source>
        <translation>parameter %2 of %1 is invalid; ignored</translation>
    </message>
    <message>
        <source>开机</source>
        <translation>Power On</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Power Off</translation>
    </message>
    <message>
        <source>屏幕没有输入代码 %1 对应的输入</source>
        <translation>the screens have no input with code %1</translation>
    </message>
    <message>
        <source>输入 → %1</source>
        <translation>input → %1</translation>
    </message>
    <message>
        <source>单独显示</source>
        <translation>shown alone</translation>
    </message>
    <message>
        <source>拼接到 %1</source>
        <translation>spliced into %1</translation>
    </message>
    <message>
        <source>消隐开</source>
        <translation>blanking on</translation>
    </message>
    <message>
        <source>消隐关</source>
        <translation>blanking off</translation>
    </message>
    <message>
        <source>边框值超过100</source>
        <translation>border value above 100</translation>
    </message>
    <message>
        <source>边框 上%1 下%2 左%3 右%4</source>
        <translation>border top %1 bottom %2 left %3 right %4</translation>
    </message>
    <message>
        <source>VGA自动调整</source>
        <translation>VGA Auto Adjust</translation>
    </message>
    <message>
        <source>定时调用方案：%1</source>
        <translation>scheduled scene: %1</translation>
    </message>
    <message>
        <source>漫游窗口删除：%1</source>
        <translation>roaming window deleted: %1</translation>
    </message>
    <message>
        <source>单元帧的单元%1…%2与屏幕墙的%3个单元不符</source>
        <translation>units %1…%2 of the unit frame do not match the wall&apos;s %3 units</translation>
    </message>
    <message>
        <source>%1 %2 没有输入%3或输出%4（%5入%6出），忽略</source>
        <translation>%1 %2 has no input %3 or output %4 (%5 in, %6 out); ignored</translation>
    </message>
    <message>
        <source>%1 输出%2 ← 输入%3 %4</source>
        <translation>%1 output %2 ← input %3 %4</translation>
    </message>
    <message>
        <source>这条线路上没有矩阵，切换命令不起作用</source>
        <translation>no matrix on this line; the routing command has no effect</translation>
    </message>
    <message>
        <source> 手动开机</source>
        <translation> powered on by hand</translation>
    </message>
</context>
<context>
    <name>WallsimPty</name>
    <message>
        <source>无法为 COM%1 创建伪终端：%2</source>
        <translation>Cannot create a pseudo-terminal for COM%1: %2</translation>
    </message>
    <message>
        <source>无法取得 COM%1 伪终端的名称：%2</source>
        <translation>Cannot get the name of the COM%1 pseudo-terminal: %2</translation>
    </message>
    <message>
        <source>无法打开伪终端 %1：%2</source>
        <translation>Cannot open the pseudo-terminal %1: %2</translation>
    </message>
    <message>
        <source>无法创建串口链接目录 %1</source>
        <translation>Cannot create the folder of the serial port links %1</translation>
    </message>
    <message>
        <source>%1 已存在且不是符号链接，模拟器不会覆盖它</source>
        <translation>%1 exists and is not a symbolic link; the simulator will not overwrite it</translation>
    </message>
    <message>
        <source>无法删除旧的串口链接 %1：%2</source>
        <translation>Cannot remove the old serial port link %1: %2</translation>
    </message>
    <message>
        <source>无法创建串口链接 %1 → %2：%3</source>
        <translation>Cannot create the serial port link %1 → %2: %3</translation>
    </message>
    <message>
        <source>COM%1 伪终端读取失败：%2</source>
        <translation>Reading the COM%1 pseudo-terminal failed: %2</translation>
    </message>
    <message>
        <source>文件结束</source>
        <translation>end of file</translation>
    </message>
</context>
<context>
    <name>WallsimSession</name>
    <message>
        <source>屏幕</source>
        <translation>screens</translation>
    </message>
    <message>
        <source>AV矩阵</source>
        <translation>AV matrix</translation>
    </message>
    <message>
        <source>VGA矩阵</source>
        <translation>VGA matrix</translation>
    </message>
</context>
<context>
    <name>WallsimSysIni</name>
    <message>
        <source>无法读取 %1：%2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>无法写入 %1：%2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>WallsimView</name>
    <message>
        <source>关机</source>
        <translation>Power Off</translation>
    </message>
    <message>
        <source>未选择输入</source>
        <translation>no input selected</translation>
    </message>
    <message>
        <source>无信号</source>
        <translation>no signal</translation>
    </message>
    <message>
        <source>未接线</source>
        <translation>not wired</translation>
    </message>
    <message>
        <source>本地输入</source>
        <translation>local input</translation>
    </message>
    <message>
        <source>屏幕没有此输入</source>
        <translation>no such input</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>output </translation>
    </message>
    <message>
        <source>消隐</source>
        <translation>blanking</translation>
    </message>
    <message>
        <source>VGA调整×%1</source>
        <translation>VGA adjust ×%1</translation>
    </message>
    <message>
        <source>出%1</source>
        <translation>out %1</translation>
    </message>
    <message>
        <source>待结束帧</source>
        <translation>awaiting trailer</translation>
    </message>
    <message>
        <source>屏幕%1（第%2行第%3列）</source>
        <translation>Screen %1 (row %2, column %3)</translation>
    </message>
    <message>
        <source>电源：%1</source>
        <translation>Power: %1</translation>
    </message>
    <message>
        <source>开</source>
        <translation>On</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>输入：%1</source>
        <translation>Input: %1</translation>
    </message>
    <message>
        <source>未选择</source>
        <translation>none selected</translation>
    </message>
    <message>
        <source>矩阵输出%1 ← 输入%2</source>
        <translation>Matrix output %1 ← input %2</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>单独显示</source>
        <translation>shown alone</translation>
    </message>
    <message>
        <source>拼接：第%1…%2行，第%3…%4列</source>
        <translation>Spliced: rows %1…%2, columns %3…%4</translation>
    </message>
    <message>
        <source>消隐：%1  边框 上%2 下%3 左%4 右%5</source>
        <translation>Blanking: %1  border top %2 bottom %3 left %4 right %5</translation>
    </message>
    <message>
        <source>接线 </source>
        <translation>Wiring </translation>
    </message>
    <message>
        <source>接线 VGA1:%1 VGA2:%2</source>
        <translation>Wiring VGA1:%1 VGA2:%2</translation>
    </message>
</context>
<context>
    <name>WallsimWindow</name>
    <message>
        <source>屏幕墙模拟器</source>
        <translation>Video Wall Simulator</translation>
    </message>
    <message>
        <source>%1行 × %2列</source>
        <translation>%1 rows × %2 columns</translation>
    </message>
    <message>
        <source>AV矩阵 %1</source>
        <translation>AV matrix %1</translation>
    </message>
    <message>
        <source>VGA矩阵 %1</source>
        <translation>VGA matrix %1</translation>
    </message>
    <message>
        <source>通信记录</source>
        <translation>Line log</translation>
    </message>
    <message>
        <source>全部开机</source>
        <translation>Power All On</translation>
    </message>
    <message>
        <source>模拟现场手动打开所有屏幕</source>
        <translation>Simulates switching every screen on by hand on site</translation>
    </message>
    <message>
        <source>清除记录</source>
        <translation>Clear Log</translation>
    </message>
    <message>
        <source>&lt;span style=&apos;color:#e3b341&apos;&gt;配置中没有可模拟的串口&lt;/span&gt;</source>
        <translation>&lt;span style=&apos;color:#e3b341&apos;&gt;The configuration has no serial port to simulate&lt;/span&gt;</translation>
    </message>
    <message>
        <source>&lt;span style=&apos;color:#e6edf3; font-weight:600&apos;&gt;%1 %2&lt;/span&gt;&lt;span style=&apos;color:#6e7681&apos;&gt;&amp;nbsp;&amp;nbsp;COM%3 · %4入 %5出&lt;/span&gt;&amp;nbsp;&amp;nbsp;</source>
        <translation>&lt;span style=&apos;color:#e6edf3; font-weight:600&apos;&gt;%1 %2&lt;/span&gt;&lt;span style=&apos;color:#6e7681&apos;&gt;&amp;nbsp;&amp;nbsp;COM%3 · %4 in %5 out&lt;/span&gt;&amp;nbsp;&amp;nbsp;</translation>
    </message>
    <message>
        <source>AV矩阵</source>
        <translation>AV matrix</translation>
    </message>
    <message>
        <source>VGA矩阵</source>
        <translation>VGA matrix</translation>
    </message>
    <message>
        <source>&lt;span style=&apos;color:#6e7681&apos;&gt;尚未切换&lt;/span&gt;</source>
        <translation>&lt;span style=&apos;color:#6e7681&apos;&gt;nothing routed yet&lt;/span&gt;</translation>
    </message>
    <message>
        <source> 出%1 ← %2 </source>
        <translation> out %1 ← %2 </translation>
    </message>
    <message>
        <source>&lt;span style=&apos;color:#6e7681&apos;&gt;… 共%1个&lt;/span&gt;</source>
        <translation>&lt;span style=&apos;color:#6e7681&apos;&gt;… %1 in all&lt;/span&gt;</translation>
    </message>
</context>
<context>
    <name>XmlEncoding</name>
    <message>
        <source>编码名称“%1”不合法</source>
        <translation>invalid encoding name &quot;%1&quot;</translation>
    </message>
    <message>
        <source>未知的编码“%1”</source>
        <translation>unknown encoding &quot;%1&quot;</translation>
    </message>
    <message>
        <source>不支持的编码“%1”：它不兼容 ASCII</source>
        <translation>unsupported encoding &quot;%1&quot;: it is not ASCII-compatible</translation>
    </message>
</context>
<context>
    <name>XmlMarkup</name>
    <message>
        <source>字符引用“%1”表示空字符，XML 文件中不能有它</source>
        <translation>the character reference &quot;%1&quot; stands for the null character, which an XML file cannot hold</translation>
    </message>
    <message>
        <source>字符引用“%1”不是 Unicode 字符</source>
        <translation>the character reference &quot;%1&quot; is not a Unicode character</translation>
    </message>
    <message>
        <source>实体引用“%1”没有声明：本程序不展开实体，保存时会改变它</source>
        <translation>the entity reference &quot;%1&quot; is not declared: this program does not expand entities and saving would change it</translation>
    </message>
</context>
<context>
    <name>tpictureGrid</name>
    <message>
        <source>墙体网格</source>
        <translation>Wall grid</translation>
    </message>
    <message>
        <source>屏幕单元网格：每格一块屏幕；选定范围后拖入信源或场景</source>
        <translation>Grid of screen units, one cell per screen: select a range, then drag a source or scene onto it</translation>
    </message>
</context>
</TS>
