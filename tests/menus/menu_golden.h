// A dialog drawn by the code of `render --menu` in the test's own process, compared with its golden image.
#pragma once

#include "cli/menu_render_command.h"
#include "golden_image.h"
#include "harness/run_binary.h"
#include "render/gfx/image.h"
#include "support/error_chain.h"

#include <exception>
#include <filesystem>
#include <string>

namespace tw::testing {

/// Empty when the dialog that `options` describe (drawn into a file of its own) matches the image at `golden`;
/// otherwise how it differs, or the chain of the failure that stopped the drawing.
inline std::string menuGoldenMismatch(cli::MenuRenderOptions options, const std::filesystem::path& golden) {
    options.out = temporaryPath(".png");
    try {
        cli::runMenuRender(options);
    } catch (const std::exception& error) {
        return formatErrorChain(error);
    }
    return matchGoldenImage(golden, gfx::readPng(options.out));
}

} // namespace tw::testing
