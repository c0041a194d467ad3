// quillon: the desktop host. Takes no options and reads no settings of its own; the arguments
// are files to open (`quillon FILE...`, as the desktop entry's %F passes them).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "host/config_thread.h"
#include "host/gtk/host_app.h"
#include "host/host_config.h"
#include "pack/packed_store.h"
#include "pack/store_digests.h"

namespace quillon::pack::generated {
const PackedStore& uiAssetStore();
const StoreDigests& uiAssetStoreDigests();
}  // namespace quillon::pack::generated

namespace {

int fatal(const std::string& message) {
  std::fprintf(stderr, "quillon: %s\n", message.c_str());
  return 1;
}

int run(const std::vector<std::string>& arguments) {
  using namespace quillon;
  std::optional<Result<host::HostConfig>> config;
  bool ran = host::runOnLargeStack([&config] {
    host::AssetStore assets{&pack::generated::uiAssetStore(),
                            &pack::generated::uiAssetStoreDigests()};
    config = host::buildHostConfig(assets);
  });
  if (!ran) {
    return fatal("unable to create thread with 8MiB stack");
  }
  if (!config || !*config) {
    return fatal("building the configuration failed: " +
                 (config ? config->error().message : std::string("no result")));
  }
  std::error_code noFolder;
  std::filesystem::path here = std::filesystem::current_path(noFolder);
  Result<int> status = host::runHost(config->value(), arguments, here);
  if (!status) {
    return fatal("running the application failed: " + status.error().message);
  }
  return *status;
}

}  // namespace

// Nothing may end the process without saying why: an exception that escapes (running out of
// memory, say) is reported as the failure of running the application.
int main(int argc, char** argv) {
  try {
    return run(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quillon: running the application failed: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "quillon: running the application failed: an unknown error\n");
  }
  return 1;
}
