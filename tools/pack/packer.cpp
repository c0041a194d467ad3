// quillon-pack: compiles a set of files into a C++ source holding one Brotli stream per file
// and a key table sorted for exact lookup (see packed_store.h).
//
//   quillon-pack --output OUT.cpp --symbol NAME --base DIR (--list FILES.txt | --scan)
//                [--strip-extension] [--digests]
//
// FILES.txt names one file per line; --scan takes every file below DIR instead. A file's key is
// its path relative to DIR with forward slashes, without its last extension when
// --strip-extension is given ("fonts/Big.flf" under "fonts" becomes "Big"). The source defines
// `const quillon::pack::PackedStore& quillon::pack::generated::NAME()`; with --digests also
// `const quillon::pack::StoreDigests& quillon::pack::generated::NAMEDigests()`, the script
// hash sources of a web page store (see store_digests.h).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "pack/packed_store.h"
#include "tools/pack/digest.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string output;
  std::string symbol;
  std::string base;
  std::string list;
  bool scan = false;
  bool stripExtension = false;
  bool digests = false;
};

struct Item {
  std::string key;
  std::string compressed;
  std::size_t rawSize = 0;
  std::string scriptHash;                 // for a .js or .mjs file, with --digests
  std::vector<std::string> inlineHashes;  // for a .html page, with --digests
  bool isPage = false;
};

bool hasExtension(const std::string& key, std::initializer_list<std::string_view> extensions) {
  std::string extension = fs::path(key).extension().string();
  for (char& c : extension) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return std::ranges::any_of(extensions,
                             [&](std::string_view wanted) { return extension == wanted; });
}

// Every regular file below `base`, in a stable order.
std::string scanFolder(const fs::path& base) {
  std::vector<std::string> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(base, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file()) {
      files.push_back(it->path().string());
    }
  }
  std::sort(files.begin(), files.end());
  std::string list;
  for (const std::string& file : files) {
    list += file + "\n";
  }
  return list;
}

std::string quoteKey(const std::string& key);

// Nothing for no values: C++ has no empty arrays, and spanOf() then names none.
std::string stringViewArray(const std::string& name, const std::vector<std::string>& values) {
  if (values.empty()) {
    return "";
  }
  std::string out = "constexpr std::string_view " + name + "[] = {\n";
  for (const std::string& value : values) {
    out += "    \"" + value + "\",\n";  // hash sources hold no quote or backslash
  }
  return out + "};\n";
}

std::string spanOf(const std::string& name, std::size_t count) {
  if (count == 0) {
    return "std::span<const std::string_view>()";
  }
  return "std::span<const std::string_view>(" + name + ", " + std::to_string(count) + ")";
}

// The digests table: script files first, then the inline scripts of each page.
std::string digestsSource(const std::vector<Item>& items, const std::string& symbol) {
  std::ostringstream out;
  std::vector<std::string> scriptHashes;
  for (const Item& item : items) {
    if (!item.scriptHash.empty()) {
      scriptHashes.push_back(item.scriptHash);
    }
  }
  out << "namespace {\n\n" << stringViewArray("kScriptFiles", scriptHashes);
  std::size_t pageCount = 0;
  for (const Item& item : items) {
    if (item.isPage) {
      out << stringViewArray("kPage" + std::to_string(pageCount++), item.inlineHashes);
    }
  }
  out << "constexpr quillon::pack::PageDigests kPages[] = {\n";
  pageCount = 0;
  for (const Item& item : items) {
    if (item.isPage) {
      out << "    {" << quoteKey(item.key) << ", "
          << spanOf("kPage" + std::to_string(pageCount++), item.inlineHashes.size()) << "},\n";
    }
  }
  if (pageCount == 0) {
    out << "    {\"\", std::span<const std::string_view>()},\n";
  }
  out << "};\n\n}  // namespace\n\n"
      << "namespace quillon::pack::generated {\n\n"
      << "const StoreDigests& " << symbol << "Digests() {\n"
      << "  static const StoreDigests digests{" << spanOf("kScriptFiles", scriptHashes.size())
      << ",\n      std::span<const PageDigests>(kPages, " << pageCount << ")};\n"
      << "  return digests;\n}\n\n}  // namespace quillon::pack::generated\n";
  return out.str();
}

bool readFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return true;
}

std::string cppStringLiteralChunk(std::string_view bytes) {
  std::string out = "\"";
  char escaped[8];
  for (unsigned char c : bytes) {
    std::snprintf(escaped, sizeof escaped, "\\%03o", c);
    out += escaped;
  }
  out += '"';
  return out;
}

std::string quoteKey(const std::string& key) {
  std::string out = "\"";
  for (unsigned char c : key) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

int fail(const std::string& message) {
  std::cerr << "quillon-pack: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options opts;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        return false;
      }
      into = argv[++i];
      return true;
    };
    bool ok = true;
    if (arg == "--output") {
      ok = value(opts.output);
    } else if (arg == "--symbol") {
      ok = value(opts.symbol);
    } else if (arg == "--base") {
      ok = value(opts.base);
    } else if (arg == "--list") {
      ok = value(opts.list);
    } else if (arg == "--scan") {
      opts.scan = true;
    } else if (arg == "--strip-extension") {
      opts.stripExtension = true;
    } else if (arg == "--digests") {
      opts.digests = true;
    } else {
      return fail("unknown argument '" + arg + "'");
    }
    if (!ok) {
      return fail(arg + " needs a value");
    }
  }
  if (opts.output.empty() || opts.symbol.empty() || opts.base.empty() ||
      opts.list.empty() == !opts.scan) {
    return fail(
        "usage: quillon-pack --output OUT.cpp --symbol NAME --base DIR "
        "(--list FILES.txt | --scan) [--strip-extension] [--digests]");
  }

  std::string listText;
  if (opts.scan) {
    if (!fs::is_directory(opts.base)) {
      return fail("the folder '" + opts.base + "' does not exist");
    }
    listText = scanFolder(opts.base);
  } else if (!readFile(opts.list, listText)) {
    return fail("cannot read the file list '" + opts.list + "'");
  }
  const fs::path base = fs::weakly_canonical(opts.base);
  std::vector<Item> items;
  std::istringstream lines(listText);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      continue;
    }
    fs::path path = fs::weakly_canonical(fs::path(line));
    fs::path relative = path.lexically_relative(base);
    if (relative.empty() || *relative.begin() == "..") {
      return fail("'" + line + "' lies outside the base folder '" + base.string() + "'");
    }
    if (opts.stripExtension) {
      relative.replace_extension();
    }
    Item item;
    item.key = relative.generic_string();
    std::string raw;
    if (!readFile(path, raw)) {
      return fail("cannot read '" + path.string() + "'");
    }
    item.rawSize = raw.size();
    if (opts.digests && hasExtension(item.key, {".js", ".mjs"})) {
      item.scriptHash = quillon::pack::scriptHashSource(raw);
    }
    if (opts.digests && hasExtension(item.key, {".html", ".htm"})) {
      item.isPage = true;
      for (const std::string& script : quillon::pack::inlineScripts(raw)) {
        item.inlineHashes.push_back(quillon::pack::scriptHashSource(script));
      }
    }
    item.compressed = quillon::pack::compress(raw);
    if (item.compressed.empty()) {
      return fail("cannot compress '" + path.string() + "'");
    }
    items.push_back(std::move(item));
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (items[i].key == items[i - 1].key) {
      return fail("two files share the key '" + items[i].key + "'");
    }
  }

  std::ostringstream out;
  out << "// Generated by quillon-pack. Do not edit.\n"
      << "#include \"pack/packed_store.h\"\n";
  if (opts.digests) {
    out << "#include \"pack/store_digests.h\"\n";
  }
  out << "\nnamespace {\n\n";
  std::uint64_t offset = 0;
  out << "alignas(16) const char kBlob[] =\n";
  if (items.empty()) {
    out << "    \"\"";
  }
  for (const Item& item : items) {
    for (std::size_t at = 0; at < item.compressed.size(); at += 48) {
      out << "    " << cppStringLiteralChunk(std::string_view(item.compressed).substr(at, 48))
          << "\n";
    }
  }
  out << ";\n\nconstexpr quillon::pack::PackedEntry kEntries[] = {\n";
  for (const Item& item : items) {
    out << "    {" << quoteKey(item.key) << ", " << offset << "u, " << item.compressed.size()
        << "u, " << item.rawSize << "u},\n";
    offset += item.compressed.size();
  }
  if (items.empty()) {
    out << "    {\"\", 0u, 0u, 0u},\n";
  }
  out << "};\n\n}  // namespace\n\n"
      << "namespace quillon::pack::generated {\n\n"
      << "const PackedStore& " << opts.symbol << "() {\n"
      << "  static const PackedStore store{std::span<const PackedEntry>(kEntries, " << items.size()
      << "),\n"
      << "                                 reinterpret_cast<const unsigned char*>(kBlob)};\n"
      << "  return store;\n}\n\n}  // namespace quillon::pack::generated\n";
  if (opts.digests) {
    out << "\n" << digestsSource(items, opts.symbol);
  }
  if (offset > 0xffffffffu) {
    return fail("the packed files exceed 4 GiB");
  }

  std::string generated = out.str();
  std::string existing;
  if (readFile(opts.output, existing) && existing == generated) {
    return 0;  // unchanged: keep the timestamp so nothing rebuilds
  }
  fs::create_directories(fs::path(opts.output).parent_path());
  std::ofstream file(opts.output, std::ios::binary | std::ios::trunc);
  file << generated;
  if (!file) {
    return fail("cannot write '" + opts.output + "'");
  }
  return 0;
}
