// A damaged value store file, opened the way the game opens it at start, then every value read.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz_common.h"
#include "platform/scene/scene.h"
#include "platform/storage/storage.h"

// Writes the input as the store file of an emptied folder, opens it through a new scene's Storage,
// reads each value and removes the folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumo::fuzz::QuietLogs();
    namespace fs = std::filesystem;
    // The process id keeps fuzzers that run side by side out of each other's folder.
    static const fs::path dir = fs::temp_directory_path() / ("lumo_fuzz_store_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // The inner scope closes the stream, so the bytes are on file before Storage opens it.
        std::ofstream out(dir / lumo::Storage::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        lumo::Scene scene;
        lumo::Storage& storage = scene.System<lumo::Storage>();
        storage.Open(dir.string());
        for (const std::string& key : storage.values().Keys()) (void)storage.values().GetString(key);
        storage.Close();
    }
    fs::remove_all(dir);
    return 0;
}
