// Golden-image comparison with failure artefacts and the TW_UPDATE_GOLDEN switch.
#include "golden_image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace tw::testing {

// Compares a rendered image with its stored PNG and leaves pictures behind on a mismatch.
// matchGoldenImage either rewrites the expected file or reads it and hands both images to
// compareImages, then turns the resulting record into a message; an empty string means a match.
// Images of unequal size return before any pixel is read, with the actual image as the difference
// image and both counters still 0. Otherwise each pixel is judged by its worst channel, alpha
// included.
ImageDifference compareImages(const gfx::Image& expected, const gfx::Image& actual, int tolerance) {
    ImageDifference result;
    if (expected.width != actual.width || expected.height != actual.height) {
        result.sizesMatch = false;
        result.differenceImage = actual;
        return result;
    }
    result.differenceImage = gfx::Image(expected.width, expected.height);
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const std::uint8_t* e = expected.at(x, y);
            const std::uint8_t* a = actual.at(x, y);
            int largest = 0;
            for (int c = 0; c < 4; ++c) {
                // Widening to int first lets the subtraction go negative: 10 against 13 gives -3,
                // hence 3.
                largest = std::max(largest, std::abs(int{e[c]} - int{a[c]}));
            }
            result.largestDifference = std::max(result.largestDifference, largest);
            std::uint8_t* d = result.differenceImage.at(x, y);
            // The bound is exclusive: with a tolerance of 2, a channel off by 2 passes and one off
            // by 3 turns the pixel red.
            if (largest > tolerance) {
                ++result.differingPixels;
                d[0] = 255;
                d[1] = 0;
                d[2] = 0;
            } else {
                for (int c = 0; c < 3; ++c) {
                    // A quarter of a byte is at most 63, so the dimmed picture can't be mistaken
                    // for the full red marks.
                    d[c] = static_cast<std::uint8_t>(e[c] / 4);
                }
            }
            // Opaque whatever the inputs' alpha, so marks on transparent pixels stay visible.
            d[3] = 255;
        }
    }
    return result;
}

namespace {

std::filesystem::path outputDirectory() {
    const char* configured = std::getenv("TW_GOLDEN_OUTPUT_DIR");
    // A variable that is set but empty counts as unset.
    return configured && *configured ? std::filesystem::path(configured)
                                     : std::filesystem::temp_directory_path() / "tw-golden-output";
}

bool updateRequested() {
    const char* update = std::getenv("TW_UPDATE_GOLDEN");
    // Just the exact text "1" switches updating on; "0" or "true" still compares.
    return update && std::strcmp(update, "1") == 0;
}

} // namespace

std::string matchGoldenImage(const std::filesystem::path& expectedPath, const gfx::Image& actual, int tolerance) {
    // Updating returns before any comparison, so neither the tolerance nor the old file matters.
    if (updateRequested()) {
        std::filesystem::create_directories(expectedPath.parent_path());
        gfx::writePng(expectedPath, actual);
        return {};
    }
    const std::string name = expectedPath.stem().string();
    const std::filesystem::path directory = outputDirectory();
    std::filesystem::create_directories(directory);
    const std::filesystem::path actualPath = directory / (name + ".actual.png");
    gfx::Image expected;
    try {
        expected = gfx::readPng(expectedPath);
    } catch (const std::exception& error) {
        gfx::writePng(actualPath, actual);
        return "no expected image " + expectedPath.string() + " (" + error.what() + "); actual image written to " +
               actualPath.string() + "; run with TW_UPDATE_GOLDEN=1 to create it";
    }
    const ImageDifference difference = compareImages(expected, actual, tolerance);
    // Both conditions are needed, because a size mismatch also leaves differingPixels at 0.
    if (difference.sizesMatch && difference.differingPixels == 0) {
        return {};
    }
    const std::filesystem::path diffPath = directory / (name + ".diff.png");
    gfx::writePng(actualPath, actual);
    gfx::writePng(diffPath, difference.differenceImage);
    if (!difference.sizesMatch) {
        return "size differs from " + expectedPath.string() + ": expected " + std::to_string(expected.width) + " x " +
               std::to_string(expected.height) + ", got " + std::to_string(actual.width) + " x " +
               std::to_string(actual.height) + "; actual written to " + actualPath.string();
    }
    return std::to_string(difference.differingPixels) + " pixels differ from " + expectedPath.string() +
           " by more than " + std::to_string(tolerance) + " (largest " + std::to_string(difference.largestDifference) +
           "); see " + actualPath.string() + " and " + diffPath.string();
}

} // namespace tw::testing
