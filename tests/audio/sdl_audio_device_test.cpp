// The real device path through SDL, on its dummy driver: opening, mixing on SDL's thread, closing.
#include "audio/audio_context.h"
#include "headless_rig.h"
#include "support/error_chain.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace tw::audio {
namespace {

/// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // Only the pointer to the name is kept, so the name has to outlive the object; the tests pass
    // literals. The old value is copied into a string, because the pointer from getenv may not
    // survive the setenv that follows.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        // An empty optional means the variable was not set before, which is different from set to
        // an empty string, so it is removed again.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SdlAudioDevice, MixesOnSdlsThreadUntilClosed) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    // The second run shows that the device can be opened again after the first context has closed
    // it.
    for (int run = 0; run < 2; ++run) {
        AudioContext context(openSdlAudioDevice());
        auto source = context.createBufferSource(testing::constantBuffer(2400, 0.5f, 0.5f), "tone");
        source->connect(context.output());
        bool ended = false;
        source->onEnded([&] { ended = true; });
        source->start();
        // Bounds the wait, so a device that never mixes fails the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ended && std::chrono::steady_clock::now() < deadline) {
            context.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(ended) << "run " << run;
        // 2400 frames at 48 kHz last 0.05 s, so the clock must have moved at least that far.
        EXPECT_GE(context.currentTime(), 0.05) << "run " << run;
        // Left playing when the context closes the device.
        auto loop = context.createBufferSource(testing::constantBuffer(2400, 0.5f, 0.5f), "loop");
        loop->setLoop(true);
        loop->connect(context.output());
        loop->start();
    }
}

TEST(SdlAudioDevice, NoDriverIsAClearError) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "noSuchDriver");
    try {
        openSdlAudioDevice();
        FAIL() << "no exception";
    } catch (const std::exception& error) {
        const auto messages = errorChainMessages(error);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0], "no sound output");
        // The rest of the message is SDL's own wording, so only the prefix is compared.
        EXPECT_TRUE(messages[1].starts_with("could not start SDL audio: ")) << messages[1];
    }
}

} // namespace
} // namespace tw::audio
