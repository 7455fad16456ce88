/*
 * Points the process-wide content root at a temporary folder for the lifetime of one object. The
 * constructor remembers the old root before switching, and the destructor switches back before
 * deleting the folder.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ContentFolder.h"

/// A content folder of its own for one test (empty, or a copy of the game's), put back
/// afterwards.
struct ScratchContent {
    explicit ScratchContent(bool copyGame = false)
        : previous(hoopfall::platform::ContentFolder::Root()) {
        namespace fs = std::filesystem;
        // The name depends on the process alone, so two objects alive at once would share one
        // folder.
        root = fs::temp_directory_path() / ("hoopfall-content-" + std::to_string(::getpid()));
        // Clears leftovers under the same name.
        fs::remove_all(root);
        fs::create_directories(root / "segments");
        if (copyGame)
            fs::copy(previous, root,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        hoopfall::platform::ContentFolder::SetRoot(root.string());
    }
    ~ScratchContent() {
        hoopfall::platform::ContentFolder::SetRoot(previous);
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(root / relative) << text;
    }
    std::filesystem::path root;
    std::string previous;
};
