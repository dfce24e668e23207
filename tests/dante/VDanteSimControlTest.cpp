// tools/dantesim on loopback as a monitoring service talks to it: after asking for the device's notices it
// hears the device's sample rate and encoding with the lists it offers, and the control messages the console's
// own encoders build (rate, encoding, preferred master, a static interface, DHCP, reset) are taken and logged.

#include "VDanteSimProcess.h"

#include "dante/lib/conmon/conmon_message.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <vector>

namespace
{
constexpr const char* simAddress = "127.0.66.90";
constexpr int simPort = 4496;

/** The 24-byte head around a body, as the monitoring service passes a client's control message on. */
std::vector<uint8_t> vconmonMessage(const uint8_t* body, size_t bodySize)
{
    std::vector<uint8_t> message(CONMON_MESSAGE_HEAD_SIZE + bodySize, 0);
    conmon_message_head head;
    head.head_word0 = 0xFFFF;
    head.length = uint16_t(message.size());
    head.sequence = 7;
    std::memcpy(head.vendor_id, CONMON_VENDOR_AUDINATE, 8);
    conmon_message_head_write(message.data(), head);
    std::memcpy(message.data() + CONMON_MESSAGE_HEAD_SIZE, body, bodySize);
    return message;
}

uint32_t vbe32(const std::vector<uint8_t>& b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

class VDanteSimControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        socketFd = ::socket(AF_INET, SOCK_DGRAM, 0);
        ASSERT_GE(socketFd, 0);
        to.sin_family = AF_INET;
        to.sin_port = htons(simPort);
        ::inet_pton(AF_INET, simAddress, &to.sin_addr);
    }
    void TearDown() override
    {
        if (socketFd >= 0)
            ::close(socketFd);
    }

    void vsend(const std::vector<uint8_t>& message) const
    {
        ::sendto(socketFd, message.data(), message.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
    }

    /** The next datagram within the time, empty when none came. */
    std::vector<uint8_t> vreceive(int timeoutMs) const
    {
        pollfd wait { socketFd, POLLIN, 0 };
        if (::poll(&wait, 1, timeoutMs) <= 0)
            return {};
        std::vector<uint8_t> datagram(2048);
        const ssize_t got = ::recv(socketFd, datagram.data(), datagram.size(), 0);
        datagram.resize(got > 0 ? size_t(got) : 0);
        return datagram;
    }

    bool vlogged(const juce::File& log, const juce::String& line) const
    {
        for (int waited = 0; waited < 3000; waited += 20)
        {
            if (juce::StringArray::fromLines(log.loadFileAsString()).contains(line))
                return true;
            juce::Thread::sleep(20);
        }
        return false;
    }

    int socketFd = -1;
    sockaddr_in to {};
};
} // namespace

TEST_F(VDanteSimControlTest, ReportsItsRateAndEncodingAndTakesTheConsolesControls)
{
    juce::TemporaryFile log(".log");
    VDanteSimProcess sim({ "--address", simAddress, "--port", juce::String(simPort), "--name", "Cfg", "--rates",
                           "44100,48000,96000", "--encodings", "16,24,32", "--control-log",
                           log.getFile().getFullPathName() });
    ASSERT_TRUE(sim.isReady());

    // asking for the notices: the rate status and the encoding status follow, current value and list
    uint8_t wanted[8] {};
    wanted[0] = 0x01;
    wanted[2] = 0x01;
    wanted[3] = 0xF0;
    vsend(vconmonMessage(wanted, sizeof(wanted)));
    std::map<uint16_t, std::vector<uint32_t>> statuses;
    for (int i = 0; i < 2; ++i)
    {
        const auto status = vreceive(2000);
        ASSERT_GE(status.size(), 40u) << i;
        EXPECT_EQ(std::memcmp(status.data() + 16, "Audinate", 8), 0);
        const uint16_t type = uint16_t((status[26] << 8) | status[27]);
        const size_t listAt = 24 + size_t((status[32] << 8) | status[33]);
        const size_t count = size_t((status[34] << 8) | status[35]);
        std::vector<uint32_t> values { vbe32(status, 36) };
        for (size_t v = 0; v < count && listAt + 4 * v + 4 <= status.size(); ++v)
            values.push_back(vbe32(status, listAt + 4 * v));
        statuses[type] = values;
    }
    EXPECT_EQ(statuses[CONMON_MSG_SRATE_STATUS], (std::vector<uint32_t> { 48000, 44100, 48000, 96000 }));
    EXPECT_EQ(statuses[CONMON_MSG_ENC_STATUS], (std::vector<uint32_t> { 24, 16, 24, 32 }));

    uint8_t body[CONMON_BODY_MAX] {};
    vsend(vconmonMessage(body, conmon_body_sample_rate(body, 96000)));
    EXPECT_TRUE(vlogged(log.getFile(), "Cfg rate 96000"));
    // the new rate is reported at once
    bool reported = false;
    for (auto status = vreceive(2000); ! status.empty() && ! reported; status = vreceive(2000))
        reported = status.size() >= 40 && status[27] == CONMON_MSG_SRATE_STATUS && vbe32(status, 36) == 96000;
    EXPECT_TRUE(reported);

    vsend(vconmonMessage(body, conmon_body_encoding(body, 32)));
    EXPECT_TRUE(vlogged(log.getFile(), "Cfg encoding 32"));
    vsend(vconmonMessage(body, conmon_body_clocking(body, 1, -1)));
    EXPECT_TRUE(vlogged(log.getFile(), "Cfg preferred-master 1"));
    vsend(vconmonMessage(body, conmon_body_clocking(body, -1, 1))); // slave-only: no master setting
    vsend(vconmonMessage(body, conmon_body_clocking(body, 0, -1)));
    EXPECT_TRUE(vlogged(log.getFile(), "Cfg preferred-master 0"));

    // the addresses in network order, as the console's routing side passes them
    conmon_interface_setting setting;
    setting.interface_index = 1;
    setting.static_address = true;
    for (auto [index, text] : { std::pair { 0, "10.1.2.3" }, std::pair { 1, "255.255.0.0" }, std::pair { 2, "10.1.0.1" } })
        ::inet_pton(AF_INET, text, &setting.addresses[index]);
    vsend(vconmonMessage(body, conmon_body_interface(body, &setting, 1)));
    EXPECT_TRUE(vlogged(log.getFile(), "Cfg interface 1 static 10.1.2.3 255.255.0.0 10.1.0.1"));
    conmon_interface_setting dynamic;
    vsend(vconmonMessage(body, conmon_body_interface(body, &dynamic, 1)));
    EXPECT_TRUE(vlogged(log.getFile(), "Cfg interface 0 dhcp"));
    vsend(vconmonMessage(body, conmon_body_sys_reset(body, 0)));
    EXPECT_TRUE(vlogged(log.getFile(), "Cfg reset"));

    const auto lines = juce::StringArray::fromLines(log.getFile().loadFileAsString().trim());
    EXPECT_EQ(lines.size(), 7) << log.getFile().loadFileAsString();
}

TEST(VDanteSimArguments, HelpPrintsTheUsageAndEndsWithoutBindingAnything)
{
    for (const char* asked : { "--help", "-h" })
    {
        SCOPED_TRACE(asked);
        juce::ChildProcess sim;
        // An address of its own and a short life, so that a simulator started by mistake disturbs no other test.
        ASSERT_TRUE(sim.start(juce::StringArray { juce::String(TENORO_BINARY_DIR) + "/bin/dantesim", "--address",
                                                  "127.0.66.91", "--lifetime", "3", asked },
                              juce::ChildProcess::wantStdOut));
        const auto output = sim.readAllProcessOutput();
        ASSERT_TRUE(sim.waitForProcessToFinish(5000));
        EXPECT_EQ(sim.getExitCode(), 0u);
        EXPECT_TRUE(output.startsWith("usage: dantesim")) << output;
        EXPECT_TRUE(output.contains("--control-log")) << output;
        EXPECT_FALSE(juce::StringArray::fromLines(output).contains("READY")) << "a simulator was started: " << output;
    }
}
