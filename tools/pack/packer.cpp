// quillon-pack: compiles a set of files into a C++ source holding one Brotli stream per file
// and a key table sorted for exact lookup (see packed_store.h).
//
//   quillon-pack --output OUT.cpp --symbol NAME --base DIR (--list FILES.txt | --scan)
//                [--strip-extension] [--manifest DIGESTS.json] [--plain KEY]...
//
// FILES.txt names one file per line; --scan takes every file below DIR instead. A file's key is
// its path relative to DIR with forward slashes, without its last extension when
// --strip-extension is given ("fonts/Big.flf" under "fonts" becomes "Big"). A file whose key
// --plain names is stored as it is, not compressed. The source defines
// `const quillon::pack::PackedStore& quillon::pack::generated::NAME()`; with --manifest also
// `const quillon::pack::StoreDigests& quillon::pack::generated::NAMEDigests()`, the script
// hash sources of a web page store (see store_digests.h), taken from the interface build's
// digest manifest after each script file and page is checked against it (digest_manifest.h).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pack/packed_store.h"
#include "tools/pack/digest_manifest.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string output;
  std::string symbol;
  std::string base;
  std::string list;
  bool scan = false;
  bool stripExtension = false;
  std::string manifest;            // the digest manifest, for a web page store
  std::vector<std::string> plain;  // keys stored uncompressed
};

struct Item {
  std::string key;
  std::string compressed;  // the stored bytes: the file itself when `plain`
  std::size_t rawSize = 0;
  bool plain = false;
  std::vector<std::string> hashSources;  // with a manifest: a script file's own, a page's inline
  bool isPage = false;
};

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
    if (!item.isPage) {
      scriptHashes.insert(scriptHashes.end(), item.hashSources.begin(), item.hashSources.end());
    }
  }
  out << "namespace {\n\n" << stringViewArray("kScriptFiles", scriptHashes);
  std::size_t pageCount = 0;
  for (const Item& item : items) {
    if (item.isPage) {
      out << stringViewArray("kPage" + std::to_string(pageCount++), item.hashSources);
    }
  }
  out << "constexpr quillon::pack::PageDigests kPages[] = {\n";
  pageCount = 0;
  for (const Item& item : items) {
    if (item.isPage) {
      out << "    {" << quoteKey(item.key) << ", "
          << spanOf("kPage" + std::to_string(pageCount++), item.hashSources.size()) << "},\n";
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

constexpr std::string_view kUsage =
    "usage: quillon-pack --output OUT.cpp --symbol NAME --base DIR "
    "(--list FILES.txt | --scan) [--strip-extension] [--manifest DIGESTS.json] [--plain KEY]...";

// The command line into `opts`, or what is wrong with it.
std::optional<std::string> parseOptions(int argc, char** argv, Options& opts) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* value = nullptr;
    if (arg == "--output") {
      value = &opts.output;
    } else if (arg == "--symbol") {
      value = &opts.symbol;
    } else if (arg == "--base") {
      value = &opts.base;
    } else if (arg == "--list") {
      value = &opts.list;
    } else if (arg == "--manifest") {
      value = &opts.manifest;
    } else if (arg == "--plain") {
      value = &opts.plain.emplace_back();
    } else if (arg == "--scan") {
      opts.scan = true;
    } else if (arg == "--strip-extension") {
      opts.stripExtension = true;
    } else {
      return "unknown argument '" + arg + "'";
    }
    if (value) {
      if (i + 1 >= argc) {
        return arg + " needs a value";
      }
      *value = argv[++i];
    }
  }
  if (opts.output.empty() || opts.symbol.empty() || opts.base.empty() ||
      opts.list.empty() == !opts.scan) {
    return std::string(kUsage);
  }
  return std::nullopt;
}

std::string rebuildAdvice(const Options& opts) {
  return ": the manifest '" + opts.manifest +
         "' is not from this build of the interface; run 'make ui-build'";
}

// One file read, compressed and, with a manifest, checked against it.
std::optional<std::string> packFile(const fs::path& path,
                                    const Options& opts,
                                    quillon::pack::ManifestCheck* manifest,
                                    Item& item) {
  std::string raw;
  if (!readFile(path, raw)) {
    return "cannot read '" + path.string() + "'";
  }
  item.rawSize = raw.size();
  if (manifest) {
    quillon::Result<std::vector<std::string>> sources = manifest->hashSources(item.key, raw);
    if (!sources) {
      return sources.error().message + rebuildAdvice(opts);
    }
    item.hashSources = std::move(sources).value();
    item.isPage = quillon::pack::isPageFile(item.key);
  }
  item.plain = std::find(opts.plain.begin(), opts.plain.end(), item.key) != opts.plain.end();
  item.compressed = item.plain ? raw : quillon::pack::compress(raw);
  if (item.compressed.empty() && !raw.empty()) {
    return "cannot compress '" + path.string() + "'";
  }
  return std::nullopt;
}

// The digest manifest named by --manifest, or why it cannot be used.
std::optional<std::string> loadManifest(const Options& opts,
                                        std::optional<quillon::pack::DigestManifest>& manifest) {
  std::string text;
  if (!fs::is_regular_file(opts.manifest) || !readFile(opts.manifest, text)) {
    return "the digest manifest '" + opts.manifest +
           "' is missing: the interface's build writes it beside its output ('make ui-build')";
  }
  quillon::Result<quillon::pack::DigestManifest> parsed = quillon::pack::parseDigestManifest(text);
  if (!parsed) {
    return "the digest manifest '" + opts.manifest + "' is not valid: " + parsed.error().message;
  }
  manifest = std::move(parsed).value();
  return std::nullopt;
}

// Every listed (or scanned) file packed, sorted by key, or what went wrong.
std::optional<std::string> packFiles(const Options& opts,
                                     quillon::pack::ManifestCheck* manifest,
                                     std::vector<Item>& items) {
  std::string listText;
  if (opts.scan) {
    if (!fs::is_directory(opts.base)) {
      return "the folder '" + opts.base + "' does not exist";
    }
    listText = scanFolder(opts.base);
  } else if (!readFile(opts.list, listText)) {
    return "cannot read the file list '" + opts.list + "'";
  }
  const fs::path base = fs::weakly_canonical(opts.base);
  std::istringstream lines(listText);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      continue;
    }
    const fs::path path = fs::weakly_canonical(fs::path(line));
    fs::path relative = path.lexically_relative(base);
    if (relative.empty() || *relative.begin() == "..") {
      return "'" + line + "' lies outside the base folder '" + base.string() + "'";
    }
    if (opts.stripExtension) {
      relative.replace_extension();
    }
    Item item;
    item.key = relative.generic_string();
    if (std::optional<std::string> error = packFile(path, opts, manifest, item)) {
      return error;
    }
    items.push_back(std::move(item));
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (items[i].key == items[i - 1].key) {
      return "two files share the key '" + items[i].key + "'";
    }
  }
  if (std::optional<std::string> unmet = manifest ? manifest->unmetEntry() : std::nullopt) {
    return "'" + *unmet + "' is in the digest manifest but not among the packed files" +
           rebuildAdvice(opts);
  }
  return std::nullopt;
}

// The C++ source of the store: the blob, the sorted key table, the accessor and, with a manifest,
// the digests. Fails past 4 GiB of packed bytes, which the table's offsets cannot hold.
std::optional<std::string> storeSource(const std::vector<Item>& items,
                                       const Options& opts,
                                       std::string& source) {
  std::ostringstream out;
  out << "// Generated by quillon-pack. Do not edit.\n"
      << "#include \"pack/packed_store.h\"\n";
  if (!opts.manifest.empty()) {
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
        << "u, " << item.rawSize << "u" << (item.plain ? ", true" : "") << "},\n";
    offset += item.compressed.size();
  }
  if (items.empty()) {
    out << "    {\"\", 0u, 0u, 0u},\n";
  }
  out << "};\n\n}  // namespace\n\n"
      << "namespace quillon::pack::generated {\n\n"
      << "const PackedStore& " << opts.symbol << "() {\n"
      << "  static const PackedStore store{std::span<const "
         "PackedEntry>(kEntries, "
      << items.size() << "),\n"
      << "                                 reinterpret_cast<const unsigned "
         "char*>(kBlob)};\n"
      << "  return store;\n}\n\n}  // namespace quillon::pack::generated\n";
  if (!opts.manifest.empty()) {
    out << "\n" << digestsSource(items, opts.symbol);
  }
  if (offset > 0xffffffffu) {
    return std::string("the packed files exceed 4 GiB");
  }
  source = out.str();
  return std::nullopt;
}

// Writes the source unless the file already holds it, keeping its timestamp so nothing rebuilds.
std::optional<std::string> writeIfChanged(const std::string& path, const std::string& source) {
  std::string existing;
  if (readFile(path, existing) && existing == source) {
    return std::nullopt;
  }
  // An output named without a folder goes to the current one; a folder that cannot be made
  // shows as the file that cannot be written.
  if (fs::path folder = fs::path(path).parent_path(); !folder.empty()) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << source;
  if (!file) {
    return "cannot write '" + path + "'";
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  Options opts;
  std::optional<quillon::pack::DigestManifest> manifest;
  std::vector<Item> items;
  std::string source;
  std::optional<std::string> error = parseOptions(argc, argv, opts);
  if (!error && !opts.manifest.empty()) {
    error = loadManifest(opts, manifest);
  }
  std::optional<quillon::pack::ManifestCheck> check;
  if (manifest) {
    check.emplace(*manifest);
  }
  if (!error) {
    error = packFiles(opts, check ? &*check : nullptr, items);
  }
  if (!error) {
    error = storeSource(items, opts, source);
  }
  if (!error) {
    error = writeIfChanged(opts.output, source);
  }
  return error ? fail(*error) : 0;
}
