/*
 * Checks the text body byte by byte, the table of export formats, and the filter derived from a
 * file name. The expected values are written out here instead of being read from the tables, so an
 * accidental edit to a name, type or extension fails a test.
 */
#include "core/output/export_files.h"

#include <gtest/gtest.h>

namespace quillon::output {
namespace {

TEST(BuildText, TwoLinesOfTwoLettersAreFiveBytes) {
  const std::string body = buildText("ab\ncd");
  EXPECT_EQ(body, "ab\ncd");
  EXPECT_EQ(body.size(), 5u);
}

TEST(BuildText, KeepsTheArtByteForByte) {
  struct Case {
    const char* name;
    std::string art;
  };
  const Case cases[] = {
      {"empty art", ""},
      {"no final line feed is added", "x"},
      {"a final line feed of the art stays", "x\n"},
      {"carriage returns are not converted", "a\r\nb"},
      {"trailing spaces and blank lines stay", "a  \n\n  "},
      {"box drawing and blocks stay UTF-8", "╔══╗\n║█▓║\n╚══╝"},
  };
  for (const Case& c : cases) {
    // The art serves as its own expectation: valid UTF-8 has to come back unchanged.
    EXPECT_EQ(buildText(c.art), c.art) << c.name;
  }
}

TEST(BuildText, WritesNoByteOrderMarkAndRepairsInvalidUtf8) {
  // The literal is split because a hexadecimal escape takes in every hex digit that follows:
  // "\xffb" would be read as a single escape.
  const std::string body = buildText(
      "a\xff"
      "b");
  // One bad byte grows into the three bytes of U+FFFD, so three bytes in become five out.
  EXPECT_EQ(body,
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_NE(body.substr(0, 3), "\xEF\xBB\xBF");
}

TEST(ExportFormats, DefaultNamesAndDownloadTypes) {
  struct Case {
    std::string_view id;
    std::string_view fileName;
    std::string_view type;
  };
  const Case cases[] = {
      {"text", "ascii-art.txt", "text/plain"},
      {"html", "ascii-art.html", "text/html"},
      {"ansi", "ascii-art.ans", "text/plain"},
      {"png", "ascii-art.png", "image/png"},
  };
  for (const Case& c : cases) {
    const ExportFormat* format = findExportFormat(c.id);
    // Stops the test before a null pointer is read in the next lines.
    ASSERT_NE(format, nullptr) << c.id;
    EXPECT_EQ(format->defaultFileName, c.fileName);
    EXPECT_EQ(format->downloadType, c.type);
  }
  EXPECT_EQ(findExportFormat("pdf"), nullptr);
}

TEST(FileFilterFor, OneFilterNamedAfterTheExtension) {
  struct Case {
    std::string_view fileName;
    FileFilter expected;
  };
  // Only the last dot counts, so "my.art.Png" is a PNG, and a leading dot counts too, so ".ans"
  // has the extension "ans". An unlisted extension keeps its own pattern under the general name.
  const Case cases[] = {
      {"ascii-art.txt", {"Text Files", {"txt"}}},
      {"ascii-art.html", {"HTML Files", {"html"}}},
      {"ascii-art.ans", {"ANSI Files", {"ans"}}},
      {"ascii-art.png", {"PNG Images", {"png"}}},
      {"LOGO.ANS", {"ANSI Files", {"ans"}}},
      {"my.art.Png", {"PNG Images", {"png"}}},
      {"notes.md", {"Files", {"md"}}},
      {".ans", {"ANSI Files", {"ans"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fileFilterFor(c.fileName), c.expected) << c.fileName;
  }
}

// No dot, a dot with nothing after it and an empty name all end at the same "*" filter.
TEST(FileFilterFor, NameWithoutExtensionMatchesAnyFile) {
  const FileFilter any{"Files", {"*"}};
  EXPECT_EQ(fileFilterFor("ascii-art"), any);
  EXPECT_EQ(fileFilterFor("ascii-art."), any);
  EXPECT_EQ(fileFilterFor(""), any);
}

}  // namespace
}  // namespace quillon::output
