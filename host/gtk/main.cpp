// quillon: the desktop host. Takes no command-line options and reads no settings of its own.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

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

int run() {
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
  Result<int> status = host::runHost(config->value());
  if (!status) {
    return fatal("running the application failed: " + status.error().message);
  }
  return *status;
}

}  // namespace

// Nothing may end the process without saying why: an exception that escapes (running out of
// memory, say) is reported as the failure of running the application.
int main() {
  try {
    return run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quillon: running the application failed: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "quillon: running the application failed: an unknown error\n");
  }
  return 1;
}
