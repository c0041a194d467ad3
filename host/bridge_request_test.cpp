/*
 * Feeds literal messages to parseBridgeRequest, hands the accepted requests to the parser of their
 * operation, and compares the values or the error texts. The helper `parse` fixes the default
 * permissions and the window "main", so a table row varies the message alone. Many tables
 * therefore assert in two stages: the message passes the bridge, and then the operation's parser
 * takes or refuses it, which shows where a rule is kept. Error texts are matched whole where the
 * wording counts and by their prefix where the kind is enough. The last tests cover the size and
 * depth limits, bytes beside the text, and the Base64 decoder on its own.
 */
#include "host/bridge_request.h"

#include <gtest/gtest.h>

#include "host/dialog_arguments.h"
#include "host/fs_arguments.h"
#include "host/service_arguments.h"

namespace quillon::host {
namespace {

// Passes no byte body, so a body can come just from the Base64 text in the message. The request
// holds its own strings, arguments and decoded bytes, so it may outlive `message`.
Result<BridgeRequest> parse(const std::string& message) {
  return parseBridgeRequest(message, kDefaultPermissions, "main");
}

// Builds a message with a body. `bytes` may hold any values, as they go in as Base64, but
// `operation` and `headers` are spliced in unescaped: `headers` must be JSON text already, with
// the quotes inside its values escaped.
std::string writeMessage(const std::string& operation,
                         const std::string& bytes,
                         const std::string& headers) {
  return R"({"service":"fs","operation":")" + operation + R"(","body":")" + base64Encode(bytes) +
         R"(","headers":)" + headers + "}";
}

// Checks the permission alone: the arguments are an empty record, which satisfies the bridge's
// shape, and no operation's parser is called, so even operations that need a path count as granted
// here. The row "FS" shows that names are compared with their case. A new permission needs a row
// here, and so does a neighbour that must stay refused.
TEST(BridgeRequest, OnlyTheGrantedRequestsOfTheMainWindowPass) {
  struct Case {
    const char* service;
    const char* operation;
    bool granted;
  } cases[] = {
      {"shell", "open", true},
      {"dialog", "open", true},
      {"dialog", "save", true},
      {"fs", "open", true},
      {"fs", "write", true},
      {"fs", "write_file", true},
      {"fs", "write_text_file", true},
      {"fs", "read_picked_file", true},
      {"dialog", "message", false},
      {"dialog", "ask", false},
      {"fs", "read_file", false},
      {"fs", "read", false},
      {"fs", "remove", false},
      {"shell", "execute", false},
      {"FS", "write_file", false},
      // The host's own: queries only, nothing that changes the window or ends the program.
      {"app", "version", true},
      {"app", "identifier", true},
      {"event", "emit", true},
      {"window", "inner_size", true},
      {"webview", "url", true},
      {"path", "resolve_directory", true},
      {"resources", "close", true},
      {"tray", "new", true},
      {"app", "exit", false},
      {"window", "set_title", false},
      {"window", "close", false},
      {"webview", "navigate", false},
      {"event", "emit_to", false},
      {"path", "read_dir", false},
  };
  for (const auto& c : cases) {
    std::string message = std::string(R"({"service":")") + c.service + R"(","operation":")" +
                          c.operation + R"(","args":{}})";
    Result<BridgeRequest> request = parse(message);
    if (c.granted) {
      // The streamed text is evaluated just when the expectation fails, so error() is not asked of
      // a request that passed.
      EXPECT_TRUE(request) << message << ": " << request.error().message;
    } else {
      // An assertion, not an expectation, because the next line reads the error of a failed
      // result. It ends the whole test, so the rows after a failing one do not run.
      ASSERT_FALSE(request) << message;
      EXPECT_EQ(request.error().message,
                std::string("not permitted: ") + c.service + "." + c.operation);
    }
  }
  // The same service and operation passed above for "main", so the window's label alone makes the
  // difference.
  Result<BridgeRequest> otherWindow = parseBridgeRequest(
      R"({"service":"fs","operation":"write_file","args":{}})", kDefaultPermissions, "second");
  ASSERT_FALSE(otherWindow);
  EXPECT_EQ(otherWindow.error().message, "not permitted: fs.write_file");
}

// Each row gets past the checks before the one it aims at, so the order of checks in
// parseBridgeRequest matters to the texts expected. The payload rows use granted operations, or
// they would end as "not permitted". The header rows carry an empty body, which is valid Base64
// for no bytes, while "abc" is refused for being three characters, not a whole group of four. The
// row with the byte `\xff` is an ordinary literal, since a raw one would keep the backslash.
TEST(BridgeRequest, MalformedMessagesAreRejectedWithAText) {
  struct Case {
    std::string message;
    const char* error;
  } cases[] = {
      {"", "malformed request: not a JSON record"},
      {"{", "malformed request: not a JSON record"},
      {"[]", "malformed request: not a JSON record"},
      {"\"text\"", "malformed request: not a JSON record"},
      {R"({"service":"fs","operation":"write_file","args":{},"x":1})",
       "malformed request: unknown field 'x'"},
      {R"({"service":1,"operation":"save","args":{}})",
       "malformed request: 'service' and 'operation' must be texts"},
      {R"({"operation":"save","args":{}})",
       "malformed request: 'service' and 'operation' must be texts"},
      {R"({"service":"dialog","operation":"save"})",
       "malformed request: a request carries either 'args' or 'body'"},
      {R"({"service":"fs","operation":"write_file","args":{},"body":""})",
       "malformed request: a request carries either 'args' or 'body'"},
      {R"({"service":"dialog","operation":"save","args":[]})",
       "malformed request: 'args' must be a record, without headers"},
      {R"({"service":"dialog","operation":"save","args":{},"headers":{}})",
       "malformed request: 'args' must be a record, without headers"},
      {R"({"service":"fs","operation":"write_file","body":7})",
       "malformed request: the body must be Base64 text"},
      {R"({"service":"fs","operation":"write_file","body":"abc"})",
       "malformed request: the body is not Base64"},
      {R"({"service":"fs","operation":"write_file","body":"","headers":[]})",
       "malformed request: 'headers' must be a record of texts"},
      {R"({"service":"fs","operation":"write_file","body":"","headers":{"path":1}})",
       "malformed request: the header 'path' must be a text"},
      {"{\"service\":\"fs\",\"operation\":\"write_file\",\"args\":{\"a\":\"\xff\"}}",
       "malformed request: not a JSON record"},  // invalid UTF-8 inside the JSON text
  };
  for (const auto& c : cases) {
    Result<BridgeRequest> request = parse(c.message);
    ASSERT_FALSE(request) << c.message;
    EXPECT_EQ(request.error().message, c.error) << c.message;
  }
}

// The page's options lie one level down, in `args.options`, and the bridge hands them on unread;
// parseFileDialogRequest gives them their types. The two raw literals join into one JSON text.
TEST(BridgeRequest, TheSaveDialogTakesTheDefaultNameAndOneFilter) {
  Result<BridgeRequest> request = parse(
      R"({"service":"dialog","operation":"save","args":{"options":)"
      R"({"defaultPath":"ascii-art.ans","filters":[{"name":"ANSI Files","extensions":["ans"]}]}}})");
  ASSERT_TRUE(request);
  Result<FileDialogRequest> dialog = parseFileDialogRequest(*request);
  ASSERT_TRUE(dialog) << dialog.error().message;
  EXPECT_EQ(dialog->defaultPath, "ascii-art.ans");
  // Asserted before the indexing below, which would read past the end of an empty list.
  ASSERT_EQ(dialog->filters.size(), 1u);
  EXPECT_EQ(dialog->filters[0].name, "ANSI Files");
  EXPECT_EQ(dialog->filters[0].extensions, std::vector<std::string>{"ans"});

  // Leaving out `options` altogether is allowed: with no name and no filter the request still
  // parses.
  Result<BridgeRequest> bare = parse(R"({"service":"dialog","operation":"save","args":{}})");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(parseFileDialogRequest(*bare));
}

// Each entry is JSON text put in as the value of `options`, so the first is a JSON string where a
// record is due. The others break a type, leave a filter's extensions out or empty, write an
// extension with a dot or a slash, or add a field that is not known.
TEST(BridgeRequest, BadDialogOptionsAreRejected) {
  const char* options[] = {
      R"("x")",
      R"({"defaultPath":3})",
      R"({"filters":{}})",
      R"({"filters":[{"name":"Text Files"}]})",
      R"({"filters":[{"name":"Text Files","extensions":[]}]})",
      R"({"filters":[{"name":"Text Files","extensions":[".txt"]}]})",
      R"({"filters":[{"name":"Text Files","extensions":["t/x"]}]})",
      R"({"filters":[{"name":"Text Files","extensions":["txt"],"x":1}]})",
      R"({"multiple":"yes"})",
      R"({"unknown":true})",
  };
  for (const char* option : options) {
    std::string message =
        std::string(R"({"service":"dialog","operation":"save","args":{"options":)") + option + "}}";
    Result<BridgeRequest> request = parse(message);
    // The bridge must take the message, or the refusal below would say nothing about the dialog's
    // own parser.
    ASSERT_TRUE(request) << message;
    Result<FileDialogRequest> dialog = parseFileDialogRequest(*request);
    ASSERT_FALSE(dialog) << option;
    // A search backwards from position 0 can match just at the start, so 0 means that the text
    // begins with the prefix. What follows the prefix is left open, so its wording may change
    // without touching this test.
    EXPECT_EQ(dialog.error().message.rfind("malformed request: ", 0), 0u) << option;
  }
}

// Follows one write through both stages: Base64 to bytes, percent-escapes to a path, and the
// options text to flags.
TEST(BridgeRequest, AWriteCarriesItsBytesExactlyAndItsDecodedPath) {
  std::string bytes("line 1\nline 2\0\xff", 15);
  Result<BridgeRequest> request =
      parse(writeMessage("write_file", bytes,
                         R"({"path":"%2Fhome%2Fu%2FDocuments%2Fascii%20art%E2%96%88.png",)"
                         R"("options":"{}"})"));
  ASSERT_TRUE(request) << request.error().message;
  Result<FileWriteRequest> write = parseFileWriteRequest(*request);
  ASSERT_TRUE(write) << write.error().message;
  // "%2F" gives a slash, "%20" a space, and the three escapes "%E2%96%88" together the one
  // character U+2588. The path is percent-encoded in the headers, unlike the plain path that
  // fs.open takes among its arguments.
  EXPECT_EQ(write->path, "/home/u/Documents/ascii art\u2588.png");
  EXPECT_EQ(write->bytes, bytes);
  EXPECT_FALSE(write->append);
  // The options were an empty record, so this is the default: a write creates a missing file
  // unless told otherwise.
  EXPECT_TRUE(write->create);

  // The options header is JSON text inside a JSON string, hence the escaped quotes: the bridge's
  // parse removes one layer, and the write parser reads the record that is left.
  Result<BridgeRequest> appending = parse(
      writeMessage("write_text_file", "x", R"({"path":"%2Fa","options":"{\"append\":true}"})"));
  ASSERT_TRUE(appending);
  EXPECT_TRUE(parseFileWriteRequest(*appending)->append);
}

// Both stages work on text alone, so a refusal here comes before a file is opened. An absent path
// and an empty one share one error. "%2Fa%FF" is a whole escape that decodes to invalid UTF-8, and
// "%2Fa%2" is an escape cut short; both get the same text. "%00" decodes well and is refused by a
// check of its own. The last row has arguments where a byte write needs a body.
TEST(BridgeRequest, BadWritesAreRejectedBeforeAnythingIsTouched) {
  struct Case {
    std::string message;
    const char* error;
  } cases[] = {
      {writeMessage("write_file", "x", R"({"options":"{}"})"), "malformed request: missing path"},
      {writeMessage("write_file", "x", R"({"path":""})"), "malformed request: missing path"},
      {writeMessage("write_file", "x", R"({"path":"%2Fa%FF"})"),
       "malformed request: the path is not valid percent-encoded Unicode text"},
      {writeMessage("write_file", "x", R"({"path":"%2Fa%2"})"),
       "malformed request: the path is not valid percent-encoded Unicode text"},
      {writeMessage("write_file", "x", R"({"path":"%2Fa%00b"})"),
       "malformed request: the path holds a NUL character"},
      {writeMessage("write_file", "x", R"({"path":"%2Fa","mode":"x"})"),
       "malformed request: unknown header 'mode'"},
      {writeMessage("write_file", "x", R"({"path":"%2Fa","options":"nope"})"),
       "malformed request: the write options are not a JSON record"},
      {writeMessage("write_file", "x", R"({"path":"%2Fa","options":"{\"baseDir\":1}"})"),
       "malformed request: unsupported write option 'baseDir'"},
      {writeMessage("write_file", "x", R"({"path":"%2Fa","options":"{\"append\":1}"})"),
       "malformed request: the write options 'append', 'create' and 'createNew' are true or "
       "false"},
      {R"({"service":"fs","operation":"write_text_file","args":{"path":"/a"}})",
       "malformed request: fs.write_text_file needs a raw byte body"},
  };
  for (const auto& c : cases) {
    Result<BridgeRequest> request = parse(c.message);
    // The headers are texts in a record, which is all that the bridge asks of them; their names
    // and contents are judged in the next stage.
    ASSERT_TRUE(request) << c.message << ": " << request.error().message;
    Result<FileWriteRequest> write = parseFileWriteRequest(*request);
    ASSERT_FALSE(write) << c.message;
    EXPECT_EQ(write.error().message, c.error) << c.message;
  }
}

TEST(BridgeRequest, ShellOpensOnlyWebAndMailAddresses) {
  // Joins both stages into one result, carrying the bridge's error over into the other result
  // type. A failure below can therefore come from either stage, and the expectations do not tell
  // which.
  auto open = [](const std::string& args) {
    Result<BridgeRequest> request =
        parse(R"({"service":"shell","operation":"open","args":)" + args + "}");
    return request ? parseOpenAddressRequest(*request) : Result<std::string>(request.error());
  };
  EXPECT_EQ(*open(R"({"path":"https://example.org/a?b"})"), "https://example.org/a?b");
  EXPECT_EQ(*open(R"({"path":"mailto:someone@example.org"})"), "mailto:someone@example.org");
  for (const char* args : {R"({"path":"file:///etc/passwd"})", R"({"path":"javascript:x"})",
                           R"({"path":"https://"})", R"({"path":"https://a b"})", R"({})",
                           R"({"path":"/usr/bin/xterm"})", R"({"url":"https://a"})"}) {
    EXPECT_FALSE(open(args)) << args;
  }
}

// The counterpart of writeMessage for named arguments. `args` goes in unescaped and must be the
// JSON text of a record. Callers that dereference the result at once rely on the operation being
// granted to "main"; a refused one would leave them without a request to read.
Result<BridgeRequest> namedRequest(const std::string& service,
                                   const std::string& operation,
                                   const std::string& args) {
  return parse(R"({"service":")" + service + R"(","operation":")" + operation + R"(","args":)" +
               args + "}");
}

// `mode` names the flags expected to be set. "write" is required or replaced by "append", yet it
// sets none of the four flags compared: the first row asks for a write and expects the default
// mode. "read" may be present as long as it is false.
TEST(BridgeRequest, OpeningAFileTakesWriteOptionsOnly) {
  struct Case {
    const char* args;
    OpenMode mode;
  } cases[] = {
      {R"({"path":"/d/a.txt","options":{"write":true}})", {}},
      {R"({"path":"/d/a.txt","options":{"write":true,"create":true,"truncate":true}})",
       {.truncate = true, .create = true}},
      {R"({"path":"/d/a.txt","options":{"append":true,"create":true}})",
       {.append = true, .create = true}},
      {R"({"path":"/d/a.txt","options":{"write":true,"createNew":true,"read":false}})",
       {.createNew = true}},
  };
  for (const auto& c : cases) {
    Result<BridgeRequest> request = namedRequest("fs", "open", c.args);
    ASSERT_TRUE(request) << c.args;
    Result<FileOpenRequest> open = parseFileOpenRequest(*request);
    ASSERT_TRUE(open) << c.args << ": " << open.error().message;
    EXPECT_EQ(open->path, "/d/a.txt");
    // Compared flag by flag, so that a failure names the flag as well as the row.
    EXPECT_EQ(open->mode.append, c.mode.append) << c.args;
    EXPECT_EQ(open->mode.truncate, c.mode.truncate) << c.args;
    EXPECT_EQ(open->mode.create, c.mode.create) << c.args;
    EXPECT_EQ(open->mode.createNew, c.mode.createNew) << c.args;
  }
}

// Several rows break a rule while keeping the others, which pins down which check speaks first.
// Asking to read is "not permitted" even without "write", so that check comes before the one for a
// missing "write" or "append". "create" alone does not count as opening for writing, and
// "truncate" with "append" is refused as a contradiction.
TEST(BridgeRequest, BadOpenRequestsAreRejectedWithAText) {
  struct Case {
    const char* args;
    const char* error;
  } cases[] = {
      {R"({"options":{"write":true}})", "malformed request: missing path"},
      {R"({"path":"","options":{"write":true}})", "malformed request: missing path"},
      {R"({"path":7,"options":{"write":true}})", "malformed request: 'path' must be a text"},
      {R"({"path":"/a\u0000b","options":{"write":true}})",
       "malformed request: the path holds a NUL character"},
      {R"({"path":"/a"})", "malformed request: fs.open needs the option 'write' or 'append'"},
      {R"({"path":"/a","options":{"create":true}})",
       "malformed request: fs.open needs the option 'write' or 'append'"},
      {R"({"path":"/a","options":{"read":true}})",
       "not permitted: files are opened for writing only"},
      {R"({"path":"/a","options":{"read":true,"write":true}})",
       "not permitted: files are opened for writing only"},
      {R"({"path":"/a","options":{"append":true,"truncate":true}})",
       "malformed request: the open options 'truncate' and 'append' exclude each other"},
      {R"({"path":"/a","options":{"write":"yes"}})",
       "malformed request: the open options are true or false"},
      {R"({"path":"/a","options":{"write":true,"mode":420}})",
       "malformed request: unsupported open option 'mode'"},
      {R"({"path":"/a","options":[]})", "malformed request: 'options' must be a record"},
      {R"({"path":"/a","baseDir":1})", "malformed request: unknown argument 'baseDir' of fs.open"},
  };
  for (const auto& c : cases) {
    Result<BridgeRequest> request = namedRequest("fs", "open", c.args);
    ASSERT_TRUE(request) << c.args;
    Result<FileOpenRequest> open = parseFileOpenRequest(*request);
    ASSERT_FALSE(open) << c.args;
    EXPECT_EQ(open.error().message, c.error) << c.args;
  }
  // The reverse mistake: the bridge takes a body for a granted operation without asking which kind
  // it needs, so fs.open's own parser has to refuse it.
  Result<BridgeRequest> body = parse(writeMessage("open", "x", R"({"path":"%2Fa"})"));
  ASSERT_TRUE(body);
  EXPECT_EQ(parseFileOpenRequest(*body).error().message,
            "malformed request: fs.open takes named arguments, not a body");
}

// A write to an open file names it by the header `rid`, a decimal text, since the arguments cannot
// travel with a body. 4294967295 is the largest 32-bit unsigned number and must pass unchanged.
TEST(BridgeRequest, WritesToAnOpenFileNameItsResourceId) {
  // Six bytes with the NUL in front: a C string would be empty here. The escape `\x01` ends before
  // the "t", which is not a hexadecimal digit.
  std::string bytes("\0\x01tail", 6);
  Result<BridgeRequest> request = parse(writeMessage("write", bytes, R"({"rid":"4294967295"})"));
  ASSERT_TRUE(request);
  Result<ResourceWriteRequest> write = parseResourceWriteRequest(*request);
  ASSERT_TRUE(write) << write.error().message;
  EXPECT_EQ(write->resourceId, 4294967295u);
  EXPECT_EQ(write->bytes, bytes);

  // The number is read strictly: zero, a leading zero, a sign and an exponent are each refused,
  // and so is 4294967296, one past the 32-bit range, which would wrap to 0 if it were cut down. A
  // header that belongs to the other kind of write, `path`, is refused rather than passed over.
  struct Case {
    std::string message;
    const char* error;
  } cases[] = {
      {writeMessage("write", "x", "{}"), "malformed request: missing resource id 'rid'"},
      {writeMessage("write", "x", R"({"rid":"0"})"),
       "malformed request: the resource id is not a positive whole number"},
      {writeMessage("write", "x", R"({"rid":"07"})"),
       "malformed request: the resource id is not a positive whole number"},
      {writeMessage("write", "x", R"({"rid":"-1"})"),
       "malformed request: the resource id is not a positive whole number"},
      {writeMessage("write", "x", R"({"rid":"4294967296"})"),
       "malformed request: the resource id is not a positive whole number"},
      {writeMessage("write", "x", R"({"rid":"1e3"})"),
       "malformed request: the resource id is not a positive whole number"},
      {writeMessage("write", "x", R"({"rid":"1","path":"%2Fa"})"),
       "malformed request: unknown header 'path'"},
      {R"({"service":"fs","operation":"write","args":{"rid":1}})",
       "malformed request: fs.write needs a raw byte body"},
  };
  for (const auto& c : cases) {
    Result<BridgeRequest> bad = parse(c.message);
    ASSERT_TRUE(bad) << c.message;
    Result<ResourceWriteRequest> refused = parseResourceWriteRequest(*bad);
    ASSERT_FALSE(refused) << c.message;
    EXPECT_EQ(refused.error().message, c.error) << c.message;
  }
}

// Here `rid` is a JSON number among the arguments, so the text "1" is refused, although the header
// of a write holds just such a text. Fractions, zero, negative numbers and 4294967296 are refused
// too, as are a missing number and an extra argument. An empty `id` in a row stands for refusal.
TEST(BridgeRequest, ClosingAResourceTakesItsNumber) {
  struct Case {
    const char* args;
    std::optional<std::uint32_t> id;
  } cases[] = {
      {R"({"rid":1})", 1u},
      {R"({"rid":4294967295})", 4294967295u},
      {R"({"rid":0})", std::nullopt},
      {R"({"rid":-2})", std::nullopt},
      {R"({"rid":1.5})", std::nullopt},
      {R"({"rid":"1"})", std::nullopt},
      {R"({"rid":4294967296})", std::nullopt},
      {R"({})", std::nullopt},
      {R"({"rid":1,"x":2})", std::nullopt},
  };
  for (const auto& c : cases) {
    Result<BridgeRequest> request = namedRequest("resources", "close", c.args);
    ASSERT_TRUE(request) << c.args;
    Result<std::uint32_t> id = parseResourceCloseRequest(*request);
    if (c.id) {
      ASSERT_TRUE(id) << c.args << ": " << id.error().message;
      EXPECT_EQ(*id, *c.id);
    } else {
      ASSERT_FALSE(id) << c.args;
      EXPECT_EQ(id.error().message.rfind("malformed request: ", 0), 0u) << c.args;
    }
  }
}

// The three operations share one parser but differ in what they take beside the name: "emit" may
// carry a payload or leave it out, "unlisten" must have a positive `eventId` given as a number,
// and "listen" takes neither. A missing, empty, ill-spelt or non-text name gets one and the same
// error. A `payload` given to "listen" is reported as an unknown argument, not ignored.
TEST(BridgeRequest, EventRequestsNameTheirEventAndCarryWhatTheirOperationNeeds) {
  struct Case {
    const char* operation;
    const char* args;
    const char* error;  // nullptr: accepted
  } cases[] = {
      {"listen", R"({"event":"art-ready"})", nullptr},
      {"listen", R"({"event":"quillon://font/loaded_1"})", nullptr},
      {"emit", R"({"event":"art-ready","payload":{"width":80,"lines":["a"]}})", nullptr},
      {"emit", R"({"event":"art-ready"})", nullptr},
      {"unlisten", R"({"event":"art-ready","eventId":3})", nullptr},
      {"listen", R"({})",
       "malformed request: 'event' must be a name of 1 to 128 letters, digits, '-', '/', ':' "
       "and '_'"},
      {"listen", R"({"event":""})",
       "malformed request: 'event' must be a name of 1 to 128 letters, digits, '-', '/', ':' "
       "and '_'"},
      {"emit", R"({"event":"art ready"})",
       "malformed request: 'event' must be a name of 1 to 128 letters, digits, '-', '/', ':' "
       "and '_'"},
      {"emit", R"({"event":["a"]})",
       "malformed request: 'event' must be a name of 1 to 128 letters, digits, '-', '/', ':' "
       "and '_'"},
      {"unlisten", R"({"event":"a"})",
       "malformed request: 'eventId' must be a positive whole number"},
      {"unlisten", R"({"event":"a","eventId":"3"})",
       "malformed request: 'eventId' must be a positive whole number"},
      {"listen", R"({"event":"a","payload":1})",
       "malformed request: unknown argument 'payload' of event.listen"},
      {"emit", R"({"event":"a","target":"main"})",
       "malformed request: unknown argument 'target' of event.emit"},
  };
  for (const auto& c : cases) {
    Result<BridgeRequest> request = namedRequest("event", c.operation, c.args);
    ASSERT_TRUE(request) << c.args;
    Result<EventRequest> event = parseEventRequest(*request);
    // Rows without an error check acceptance alone; the values that the parser returns are checked
    // after the loop.
    if (!c.error) {
      EXPECT_TRUE(event) << c.operation << " " << c.args << ": " << event.error().message;
    } else {
      ASSERT_FALSE(event) << c.operation << " " << c.args;
      EXPECT_EQ(event.error().message, c.error) << c.args;
    }
  }
  Result<EventRequest> emitted =
      parseEventRequest(*namedRequest("event", "emit", R"({"event":"a","payload":{"n":[1,2]}})"));
  ASSERT_TRUE(emitted);
  // Compared as JSON values, so spacing and the order of fields in the text do not count.
  EXPECT_EQ(emitted->payload, nlohmann::json::parse(R"({"n":[1,2]})"));
  Result<EventRequest> unlisten =
      parseEventRequest(*namedRequest("event", "unlisten", R"({"event":"a","eventId":9})"));
  ASSERT_TRUE(unlisten);
  // The page's `eventId` arrives as `listenerId`.
  EXPECT_EQ(unlisten->listenerId, 9u);
  // 129 letters, one more than the limit of 128, so the length alone is at fault.
  EXPECT_EQ(
      parseEventRequest(*namedRequest("event", "listen",
                                      std::string(R"({"event":")") + std::string(129, 'a') + "\"}"))
          .error()
          .message.rfind("malformed request: 'event' must be", 0),
      0u);
}

// A query must still send `args`, as the bridge refuses a request with neither arguments nor a
// body; the record just has to be empty. Even the label of the window that asks is refused as an
// argument.
TEST(BridgeRequest, QueriesTakeNoArguments) {
  EXPECT_TRUE(checkNoArguments(*namedRequest("window", "title", "{}")));
  EXPECT_EQ(
      checkNoArguments(*namedRequest("window", "title", R"({"label":"main"})")).error().message,
      "malformed request: unknown argument 'label' of window.title");
  // An empty body with no headers is still a body: it decodes to zero bytes, and its presence
  // decides, not its size.
  Result<BridgeRequest> body =
      parse(R"({"service":"window","operation":"title","body":"","headers":{}})");
  ASSERT_TRUE(body);
  EXPECT_EQ(checkNoArguments(*body).error().message,
            "malformed request: window.title takes named arguments, not a body");
}

// Replies are compared as whole texts, which works because nlohmann::json keeps an object's fields
// sorted by name: "error" comes before "ok", although replyError names "ok" first. Quotes within a
// text come out escaped.
TEST(BridgeRequest, RepliesAreJsonRecordsEvenForOddTexts) {
  EXPECT_EQ(replyValue("/home/u/Documents/ascii-art.txt"),
            R"({"ok":true,"value":"/home/u/Documents/ascii-art.txt"})");
  EXPECT_EQ(replyValue(nullptr), R"({"ok":true,"value":null})");
  // The byte 0xFF cannot occur in UTF-8 and is replaced by U+FFFD, whose three bytes are EF BF BD.
  EXPECT_EQ(replyValue("a\xff"), "{\"ok\":true,\"value\":\"a\xef\xbf\xbd\"}");
  EXPECT_EQ(replyError("forbidden path: /etc/x \"y\""),
            R"({"error":"forbidden path: /etc/x \"y\"","ok":false})");
}

// Hostile shapes: each refused with a message that says why, and the process goes on.
TEST(BridgeRequest, DeepNestingAndOverLongMessagesAreRefusedWhileParsing) {
  // Writes `open` `depth` times and then `close` as often, with nothing between them. That is
  // valid JSON for "[" and "]", but not for an object's opening `{"a":`, which needs a value
  // inside.
  auto nested = [](int depth, const std::string& open, const std::string& close) {
    std::string inner;
    // Sized for brackets of one character; a longer `open` just makes the string grow.
    inner.reserve(static_cast<std::size_t>(depth) * 2);
    for (int i = 0; i < depth; ++i) {
      inner += open;
    }
    for (int i = 0; i < depth; ++i) {
      inner += close;
    }
    return inner;
  };
  std::string tooDeep = "malformed request: nested deeper than 32 levels";
  // The record of the message and its `args` take two levels, so 30 arrays make 32 and pass, while
  // 31 make 33 and fail. The object row cuts the helper's text after its 150000 openings of 5
  // characters, puts a 1 inside and adds the closings again. These texts all stay below 4 MiB, so
  // depth is what refuses them, not size. In the last row the brackets lie inside a header's text,
  // where they do not nest for the bridge.
  struct Case {
    std::string message;
    std::string error;  // empty: parsed
  } cases[] = {
      {R"({"service":"event","operation":"emit","args":{"event":"a","payload":)" +
           nested(300000, "[", "]") + "}}",
       tooDeep},
      {R"({"service":"event","operation":"emit","args":{"event":"a","payload":)" +
           nested(150000, "{\"a\":", "}").substr(0, 150000 * 5) + "1" + std::string(150000, '}') +
           "}}",
       tooDeep},
      {R"({"service":"event","operation":"emit","args":{"event":"a","payload":)" +
           nested(30, "[", "]") + "}}",
       ""},
      {R"({"service":"event","operation":"emit","args":{"event":"a","payload":)" +
           nested(31, "[", "]") + "}}",
       tooDeep},
      {nested(300000, "[", "]"), tooDeep},
      {R"({"service":"fs","operation":"write_file","body":"","headers":{"path":"%2Fa","options":")" +
           nested(100000, "[", "]") + "\"}}",
       ""},
  };
  for (const Case& c : cases) {
    Result<BridgeRequest> request = parse(c.message);
    if (c.error.empty()) {
      ASSERT_TRUE(request) << request.error().message;
      // Tells the two accepted rows apart: the one with a body holds the deep text in its options,
      // which the write parser then refuses, and the other is an event within the limit.
      if (request->body) {
        Result<FileWriteRequest> write = parseFileWriteRequest(*request);
        ASSERT_FALSE(write);
        EXPECT_EQ(write.error().message,
                  "malformed request: the write options are not a JSON record");
      } else {
        EXPECT_TRUE(parseEventRequest(std::move(*request)));
      }
      continue;
    }
    ASSERT_FALSE(request);
    EXPECT_EQ(request.error().message, c.error);
  }

  // One byte over the limit, and all spaces: if the text were parsed first, the error would be
  // "not a JSON record", so the expected text shows that size is checked before.
  std::string overLong(kMaxMessageBytes + 1, ' ');
  EXPECT_EQ(parse(overLong).error().message, "malformed request: larger than 4 MiB");
  // The limit holds for the bytes as well, however short the message beside them. No owner is
  // needed, as `overLong` outlives the request.
  Result<BridgeRequest> overLongBody =
      parseBridgeRequest(R"({"service":"fs","operation":"write_file","headers":{}})",
                         kDefaultPermissions, "main", ByteBody{overLong, nullptr});
  ASSERT_FALSE(overLongBody);
  EXPECT_EQ(overLongBody.error().message, "malformed request: larger than 4 MiB");
  // A body of the limit itself (a whole piece of a larger file) is taken.
  EXPECT_TRUE(parseBridgeRequest(R"({"service":"fs","operation":"write_file","headers":{}})",
                                 kDefaultPermissions, "main",
                                 ByteBody{std::string_view(overLong).substr(1), nullptr}));
}

// Bytes that travel beside the text are taken where they lie, not copied.
TEST(BridgeRequest, BytesBesideTheTextAreTheBodyUncopied) {
  auto bytes = std::make_shared<const std::string>("line 1\nline 2\0\xff", 15);
  // The view and the owner refer to the same string, so the request keeps the bytes alive by
  // itself.
  Result<BridgeRequest> request = parseBridgeRequest(
      R"({"service":"fs","operation":"write_file","headers":{"path":"%2Fhome%2Fa.txt"}})",
      kDefaultPermissions, "main", ByteBody{*bytes, bytes});
  ASSERT_TRUE(request) << request.error().message;
  Result<FileWriteRequest> write = parseFileWriteRequest(*request);
  ASSERT_TRUE(write) << write.error().message;
  EXPECT_EQ(write->path, "/home/a.txt");
  // Equal contents would hold for a copy too; the equal address shows that both stages passed the
  // view along.
  EXPECT_EQ(write->bytes.data(), bytes->data());
  EXPECT_EQ(write->bytes, *bytes);

  // With bytes beside the text, an empty `args` or `body` is refused as well: the field's presence
  // counts, not its contents.
  for (const char* both : {R"({"service":"fs","operation":"write_file","args":{}})",
                           R"({"service":"fs","operation":"write_file","body":""})"}) {
    Result<BridgeRequest> refused =
        parseBridgeRequest(both, kDefaultPermissions, "main", ByteBody{*bytes, bytes});
    ASSERT_FALSE(refused) << both;
    EXPECT_EQ(refused.error().message,
              "malformed request: a request with bytes beside it carries neither 'args' nor "
              "'body'");
  }
}

// The body of a byte write arrives as Base64 text and is decoded over itself: the strict form
// only, every byte value, and the bytes exactly.
TEST(BridgeRequest, Base64IsDecodedOverItsOwnTextStrictly) {
  std::string allBytes;
  // An int counter, because a one-byte one could not reach 256 and the loop would not end.
  for (int value = 0; value < 256; ++value) {
    allBytes += static_cast<char>(value);
  }
  // "Q" stands for 16, so "QQ==" holds the bits 010000 010000: the first eight make 65, "A", and
  // the four left over are zero. 256 and 1000 both leave a remainder of 1 when divided by 3, so
  // the two long rows end in two padding characters; "QUI=" covers the case of one and "QUJD" that
  // of none.
  struct Case {
    std::string text;
    std::optional<std::string> bytes;
  } cases[] = {
      {"", std::string()},
      {"QQ==", std::string("A")},
      {"QUI=", std::string("AB")},
      {"QUJD", std::string("ABC")},
      {base64Encode(allBytes), allBytes},
      {base64Encode(std::string(1000, '\0')), std::string(1000, '\0')},
      {"QUJ", std::nullopt},       // not a whole group
      {"QU=D", std::nullopt},      // data after padding
      {"Q===", std::nullopt},      // too much padding
      {"QQ==QUJD", std::nullopt},  // padding before the end
      {"QU D", std::nullopt},      // white space
      {"QUJ\n", std::nullopt},     // a line end
      {"QU-_", std::nullopt},      // the URL alphabet
      {"QUJ\xC3", std::nullopt},   // not ASCII
  };
  for (const Case& c : cases) {
    // The decoder writes over its input, so it gets a copy and the row stays whole for the
    // messages below.
    std::string buffer = c.text;
    std::optional<std::size_t> size = decodeBase64InPlace(buffer.data(), buffer.size());
    // Compares acceptance first, so the row's bytes are read just when both sides have them.
    ASSERT_EQ(size.has_value(), c.bytes.has_value()) << c.text;
    if (size) {
      // The buffer keeps the length of the Base64 text; just its first `*size` bytes are the
      // result, and the rest is left out of the comparison.
      EXPECT_EQ(buffer.substr(0, *size), *c.bytes) << c.text;
    }
  }
}

}  // namespace
}  // namespace quillon::host
