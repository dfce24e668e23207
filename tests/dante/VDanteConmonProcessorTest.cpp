// The monitoring processor against a service that loses answers: a test's own UDP responder that answers
// Connect and the registrations but never a keep-alive subscription. Lost answers expire with their slots and
// free the client's records with them, so the table of ten is never used up for good.

#include "core/lifetime/VSingletonRegistry.h"
#include "dante/VDanteConmonProcessor.h"
#include "dante/VDanteFacadeFixture.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <thread>

namespace
{
    /** Answers Connect (layout of 0x1500, no networks), Register and Send Message; swallows Subscribe. */
    struct VLosingService
    {
        int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        int port = 0;
        std::atomic<bool> stopping { false };
        std::atomic<int> subscribesSwallowed { 0 }, messagesAnswered { 0 };
        std::thread thread;

        VLosingService()
        {
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
            socklen_t length = sizeof(address);
            ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
            port = ntohs(address.sin_port);
            thread = std::thread([this] { serve(); });
        }

        ~VLosingService()
        {
            stopping = true;
            thread.join();
            ::close(socket);
        }

        void reply(const sockaddr_in& peer, const uint8_t* request, size_t length)
        {
            std::vector<uint8_t> answer(length, 0);
            conmon_put16le(answer.data(), 0x1500);
            conmon_put16le(answer.data() + 2, uint16_t(length));
            conmon_put16le(answer.data() + 4, conmon_get16le(request + 4));
            conmon_put16le(answer.data() + 6, conmon_get16le(request + 6));
            conmon_put16le(answer.data() + 8, CONMON_STATUS_RESPONSE);
            if (length == 324)
            {
                std::memcpy(answer.data() + 12, "losing", 6);
                conmon_put16le(answer.data() + 312, 36);
                conmon_put16le(answer.data() + 314, 324);
            }
            ::sendto(socket, answer.data(), answer.size(), 0, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer));
        }

        void serve()
        {
            uint8_t buffer[CONMON_DATAGRAM_MAX];
            while (!stopping)
            {
                pollfd wait { socket, POLLIN, 0 };
                if (::poll(&wait, 1, 50) != 1)
                    continue;
                sockaddr_in peer {};
                socklen_t length = sizeof(peer);
                const ssize_t got = ::recvfrom(socket, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&peer), &length);
                if (got < 10)
                    continue;
                const uint16_t opcode = conmon_get16le(buffer + 6);
                const bool global = opcode == CONMON_OP_SUBSCRIBE && got > 14 && buffer[14] == 0;
                if (opcode == CONMON_OP_CONNECT)
                    reply(peer, buffer, 324);
                else if (opcode == CONMON_OP_SUBSCRIBE && !global)
                    ++subscribesSwallowed;
                else if (opcode == CONMON_OP_SEND_MESSAGE)
                {
                    ++messagesAnswered;
                    reply(peer, buffer, 10);
                }
                else
                    reply(peer, buffer, 10);
            }
        }
    };

    struct Recorder : VDanteProcessorListener
    {
        std::atomic<int> keepAliveTimeOuts { 0 };
        void VdanteBrowseDeviceNodeChangedHandler(const juce::String&, int) override {}
        void VdanteDeviceRequestTimeOutHandler(VDanteProcessDevice*, int kind) override
        {
            if (kind == VDanteConmonProcessor::kindKeepAlive)
                ++keepAliveTimeOuts;
        }
    };
}

TEST(VDanteConmonProcessor, LostAnswersFreeTheClientsRecordsWhenTheirSlotsExpire)
{
    VLosingService service;
    Recorder recorder;
    auto* processor = VDanteConmonProcessor::getInstance();
    auto* list = VDanteProcessDeviceList::getInstance();
    aud_env* environment = nullptr;
    ASSERT_EQ(aud_env_setup(&environment), AUD_SUCCESS);
    aud_sockaddr server;
    aud_sockaddr_set_ipv4(&server, htonl(INADDR_LOOPBACK), uint16_t(service.port));
    processor->VsetServerAddress(server);
    processor->VaddListener(&recorder);
    ASSERT_TRUE(processor->VstartProcessor(environment));
    ASSERT_TRUE(vwaitFor([processor] { return processor->isConnected() && processor->getClientRequestsInUse() == 0; }, 5000));

    // Ten subscriptions whose answers are lost fill the client's table.
    juce::ReferenceCountedArray<VDanteProcessDevice> devices;
    for (int i = 0; i < 10; ++i)
        devices.add(list->VcreateProcessDevice("lost" + juce::String(i)));
    for (auto* device : devices)
        processor->VregisterDeviceKeepAliveMessage(device);
    ASSERT_TRUE(vwaitFor([&] { return service.subscribesSwallowed == 10; }, 5000));
    ASSERT_TRUE(vwaitFor([processor] { return processor->getClientRequestsInUse() == 10; }, 2000));

    // About 10.5 s later their slots expire, each reported once, and their records go with them.
    ASSERT_TRUE(vwaitFor([&] { return recorder.keepAliveTimeOuts == 10; }, 15000));
    ASSERT_TRUE(vwaitFor([processor] { return processor->getClientRequestsInUse() == 0 && processor->getSlotsInUse() == 0; }, 2000));
    for (auto* device : devices)
        EXPECT_FALSE(device->VhasPendingConMonRequest());

    // So a control message goes out and is answered.
    uint8_t body[CONMON_BODY_MAX] {};
    processor->vsendConMonControlMessage(devices.getFirst().get(), body, conmon_body_query(body, CONMON_MSG_IDENTIFY_QUERY));
    ASSERT_TRUE(vwaitFor([&] { return service.messagesAnswered == 1 && processor->getSlotsInUse() == 0; }, 3000));

    processor->VstopProcessor();
    processor->stopThread(5000);
    VSingletonRegistry::VdeleteAllInstances();
    devices.clear();
    aud_env_release(environment);
}
