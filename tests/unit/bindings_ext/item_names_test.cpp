// Item paths from the file system whose names hold ';' or ',' (legal file-name characters), or
// a double-byte character whose second byte is 0x5C: every binding that splits such a path into
// folder and name keeps the name whole, so the commands name the item itself and nothing else.
// Real files and folders under the scratch folder, one table of names for every binding.
#include <gtest/gtest.h>
#include <iterator>
#include "harness.h"

namespace {

using bindext::At;
using bindext::Bench;
using bindext::Settings;

// Every "{N}" of text replaced by the name.
std::string Named(std::string text, const std::string& name)
{
    for (size_t pos; (pos = text.find("{N}")) != std::string::npos;) text.replace(pos, 3, name);
    return text;
}

struct Binding {
    const char* title;
    const char* call;
    const char* path;
    Settings settings;
    std::vector<std::string> commands;   // "DLL|command"
};

std::vector<Binding> Bindings()
{
    return {
        {"batch beside the items", "Batch", "",
         {{"PerItemMode", "0"}, {"PackFileExp", "5"}, {"ArcBaseName", "backup"}, {"DestArcDir", "{S}\\out"},
          {"PackSameDir", "1"}, {"item", "{S}\\src\\{N}.txt"}, {"item", "{S}\\src\\plain.txt"}},
         {"UNLHA32.DLL|a \"{S}\\src\\backup.lzh\" \"{S}\\src\\\"  \"{N}.txt\"  \"plain.txt\"   -x1 -r2 -a1 "}},
        {"batch of a folder", "Batch", "",
         {{"PerItemMode", "0"}, {"PackFileExp", "16"}, {"ArcBaseName", "backup"}, {"DestArcDir", "{S}\\out"},
          {"item", "{S}\\src\\plain.txt"}, {"item", "{S}\\src\\{N}"}},
         {"ZIP32J.DLL|\"{S}\\out\\backup.zip\" \"{S}\\src\\\"  \"plain.txt\"  \"{N}\\*.*\"  -r -S "}},
        {"folder packed on its own", "LhaPack", "{S}\\src\\{N}", {{"DestArcDir", "{S}\\out"}},
         {"UNLHA32.DLL|a \"{S}\\out\\{N}.lzh\" \"{S}\\src\\{N}\\\" *.* -x1 -r2 -a1 "}},
        {"jack split", "JackSplit", "{S}\\src\\{N}.txt",
         {{"PerItemMode", "0"}, {"PackFileExp", "80"}, {"DestArcDir", "{S}\\out"}},
         {"JACK32.DLL|-r  \"{S}\\src\\{N}.txt\" \"{S}\\out\""}},
        {"extraction beside the archive into its own folder", "LhaExtract", "{S}\\src\\{N}.lzh",
         {{"DestDir", "{S}\\out"}, {"SamePlace", "1"}, {"MakeDir", "1"}},
         {"UNLHA32.DLL|x -jc1 -jf0 -a1 \"{S}\\src\\{N}.lzh\" \"{S}\\src\\{N}\\\""}},
        {"text conversion beside the text", "TextConvert", "{S}\\src\\{N}.txt",
         {{"DestDir", "{S}\\out"}, {"SamePlace", "1"}},
         {"UNKANJ.DLL|t -CRLF -s \"{S}\\src\\{N}.txt\" \"{S}\\src\\{N}.sjis.txt\""}},
    };
}

// ';' and ',' are the separators of the ten-separator rule that a file name may hold; 表 and ソ
// end in 0x5C.
const char* const kNames[] = {"x,y", "p;q", "a;b,c", "表,能", "ソ;表"};

TEST(ItemNames, EveryBindingKeepsTheItemsName)
{
    Bench bench(bindext::AllStandins());
    const std::string s = bench.path();
    // Every library answers 0 without working; UNLHA32.DLL takes the archive.
    std::vector<bindext::Behaviour> quiet = {{"UNLHA32.DLL", "Check4", "1"}};
    for (const std::string& dll : bindext::AllStandins()) {
        quiet.push_back({dll, "Result", "0"});
        quiet.push_back({dll, "Work", "0"});
    }
    bench.Write("standin.ini", bindext::StandinIni(quiet));
    bench.Write("src\\plain.txt", "plain");
    bench.MakeDir("out");
    for (const char* name : kNames) {
        bench.Write(Named("src\\{N}.txt", name), "text");
        bench.Write(Named("src\\{N}.lzh", name), bindext::OwnArchive("LZH"));
        bench.Write(Named("src\\{N}\\inside.txt", name), "inside");
        for (const Binding& b : Bindings()) {
            SCOPED_TRACE(std::string(b.title) + ": " + name);
            Settings settings;
            for (const auto& [key, value] : b.settings) settings.emplace_back(key, At(Named(value, name), s));
            const auto run = bench.Run(b.call, At(Named(b.path, name), s), settings);
            ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
            std::vector<std::string> commands;
            for (const std::string& c : b.commands) commands.push_back(At(Named(c, name), s));
            EXPECT_EQ(bench.Commands(), commands);
            EXPECT_TRUE(run.boxes.empty()) << run.boxes.front();
        }
    }
}

// The expanded file is named after the compressed one, its name whole.
TEST(ItemNames, SzddExpansionKeepsTheName)
{
    Bench bench({});
    for (size_t i = 0; i < std::size(kNames); ++i) {
        const char* name = kNames[i];
        SCOPED_TRACE(name);
        const std::string out = bench / ("out" + std::to_string(i));
        CreateDirectoryA(out.c_str(), nullptr);
        bench.Write(Named("in\\{N}.ex_", name), bindext::SzddOf("expanded"));
        const auto run = bench.Run("SzddExpand", bench / Named("in\\{N}.ex_", name), {{"DestDir", out}});
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(run.result(), 0);
        EXPECT_EQ(qvtest::ListDir(out), std::vector<std::string>{Named("{N}.EXE", name)});
    }
}

}  // namespace
