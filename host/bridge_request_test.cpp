#include "host/bridge_request.h"

#include <gtest/gtest.h>

#include "tools/pack/digest.h"

namespace quillon::host {
namespace {

Result<BridgeRequest> parse(const std::string& message) {
  return parseBridgeRequest(message, kDefaultPermissions, "main");
}

std::string writeMessage(const std::string& operation,
                         const std::string& bytes,
                         const std::string& headers) {
  return R"({"service":"fs","operation":")" + operation + R"(","body":")" +
         pack::base64Encode(bytes) + R"(","headers":)" + headers + "}";
}

TEST(BridgeRequest, OnlyTheGrantedRequestsOfTheMainWindowPass) {
  struct Case {
    const char* service;
    const char* operation;
    bool granted;
  } cases[] = {
      {"shell", "open", true},         {"dialog", "open", true},
      {"dialog", "save", true},        {"fs", "open", true},
      {"fs", "write", true},           {"fs", "write_file", true},
      {"fs", "write_text_file", true}, {"dialog", "message", false},
      {"dialog", "ask", false},        {"fs", "read_file", false},
      {"fs", "remove", false},         {"shell", "execute", false},
      {"app", "version", false},       {"FS", "write_file", false},
  };
  for (const auto& c : cases) {
    std::string message = std::string(R"({"service":")") + c.service + R"(","operation":")" +
                          c.operation + R"(","args":{}})";
    Result<BridgeRequest> request = parse(message);
    if (c.granted) {
      EXPECT_TRUE(request) << message << ": " << request.error().message;
    } else {
      ASSERT_FALSE(request) << message;
      EXPECT_EQ(request.error().message,
                std::string("not permitted: ") + c.service + "." + c.operation);
    }
  }
  Result<BridgeRequest> otherWindow = parseBridgeRequest(
      R"({"service":"fs","operation":"write_file","args":{}})", kDefaultPermissions, "second");
  ASSERT_FALSE(otherWindow);
  EXPECT_EQ(otherWindow.error().message, "not permitted: fs.write_file");
}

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

TEST(BridgeRequest, TheSaveDialogTakesTheDefaultNameAndOneFilter) {
  Result<BridgeRequest> request = parse(
      R"({"service":"dialog","operation":"save","args":{"options":)"
      R"({"defaultPath":"ascii-art.ans","filters":[{"name":"ANSI Files","extensions":["ans"]}]}}})");
  ASSERT_TRUE(request);
  Result<FileDialogRequest> dialog = parseFileDialogRequest(*request);
  ASSERT_TRUE(dialog) << dialog.error().message;
  EXPECT_EQ(dialog->defaultPath, "ascii-art.ans");
  ASSERT_EQ(dialog->filters.size(), 1u);
  EXPECT_EQ(dialog->filters[0].name, "ANSI Files");
  EXPECT_EQ(dialog->filters[0].extensions, std::vector<std::string>{"ans"});

  Result<BridgeRequest> bare = parse(R"({"service":"dialog","operation":"save","args":{}})");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(parseFileDialogRequest(*bare));
}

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
    ASSERT_TRUE(request) << message;
    Result<FileDialogRequest> dialog = parseFileDialogRequest(*request);
    ASSERT_FALSE(dialog) << option;
    EXPECT_EQ(dialog.error().message.rfind("malformed request: ", 0), 0u) << option;
  }
}

TEST(BridgeRequest, AWriteCarriesItsBytesExactlyAndItsDecodedPath) {
  std::string bytes("line 1\nline 2\0\xff", 15);
  Result<BridgeRequest> request =
      parse(writeMessage("write_file", bytes,
                         R"({"path":"%2Fhome%2Fu%2FDocuments%2Fascii%20art%E2%96%88.png",)"
                         R"("options":"{}"})"));
  ASSERT_TRUE(request) << request.error().message;
  Result<FileWriteRequest> write = parseFileWriteRequest(*request);
  ASSERT_TRUE(write) << write.error().message;
  EXPECT_EQ(write->path, "/home/u/Documents/ascii art\u2588.png");
  EXPECT_EQ(write->bytes, bytes);
  EXPECT_FALSE(write->append);
  EXPECT_TRUE(write->create);

  Result<BridgeRequest> appending = parse(
      writeMessage("write_text_file", "x", R"({"path":"%2Fa","options":"{\"append\":true}"})"));
  ASSERT_TRUE(appending);
  EXPECT_TRUE(parseFileWriteRequest(*appending)->append);
}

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
    ASSERT_TRUE(request) << c.message << ": " << request.error().message;
    Result<FileWriteRequest> write = parseFileWriteRequest(*request);
    ASSERT_FALSE(write) << c.message;
    EXPECT_EQ(write.error().message, c.error) << c.message;
  }
}

TEST(BridgeRequest, ShellOpensOnlyWebAndMailAddresses) {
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

TEST(BridgeRequest, RepliesAreJsonRecordsEvenForOddTexts) {
  EXPECT_EQ(replyValue("/home/u/Documents/ascii-art.txt"),
            R"({"ok":true,"value":"/home/u/Documents/ascii-art.txt"})");
  EXPECT_EQ(replyValue(nullptr), R"({"ok":true,"value":null})");
  EXPECT_EQ(replyValue("a\xff"), "{\"ok\":true,\"value\":\"a\xef\xbf\xbd\"}");
  EXPECT_EQ(replyError("forbidden path: /etc/x \"y\""),
            R"({"error":"forbidden path: /etc/x \"y\"","ok":false})");
}

}  // namespace
}  // namespace quillon::host
