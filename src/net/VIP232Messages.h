#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VIP232DeviceID;

/** The serial-bridge protocol on UDP port 1500 (docs/device-protocol.md, "Serial bridges"): the datagram around
    every message, the discovery request and the bridge's answer, the settings request and its answer. Free
    of state; any thread. */
namespace VIP232Protocol
{
constexpr int port = 1500;

constexpr uint8_t headerByte0 = 0x49;   // "I"
constexpr uint8_t headerByte1 = 0x32;   // "2"
constexpr size_t headerSize = 4;        // header (2), command (1), payload length (1)
constexpr size_t checksumSize = 1;
constexpr size_t maxPayloadSize = 200;

constexpr uint8_t answerBit = 0x80;
constexpr uint8_t commandDiscovery = 0x01;
constexpr uint8_t commandSettings = 0x02;
constexpr uint8_t commandDiscoveryAnswer = commandDiscovery | answerBit;
constexpr uint8_t commandSettingsAnswer = commandSettings | answerBit;

constexpr uint8_t statusApplied = 0;
constexpr uint8_t statusRefused = 1;

constexpr int32_t nameFieldSize = 16;
constexpr int32_t modelFieldSize = 16;
constexpr int32_t versionFieldSize = 8;
constexpr size_t discoveryRequestSize = 10;   // console MAC, console address
constexpr size_t settingsBlockSize = 27;
constexpr size_t settingsRequestSize = 6 + settingsBlockSize;
constexpr size_t answerSize = 6 + 2 + 1 + nameFieldSize + modelFieldSize + versionFieldSize + settingsBlockSize;
constexpr size_t settingsAnswerSize = 1 + answerSize;

/** The checksum byte of a datagram: the two's complement of the sum of every byte before it, so that all the
    datagram's bytes sum to 0 modulo 256. */
uint8_t vcomputeChecksum(const uint8_t* data, size_t size) noexcept;

/** A whole datagram; empty when the payload is longer than maxPayloadSize. */
juce::MemoryBlock vencodeDatagram(uint8_t command, const juce::MemoryBlock& payload);
/** Checks a datagram as it arrived (header, a length that matches the datagram's size, the checksum) and
    hands out its command and payload; false, with nothing changed, for anything else. */
bool vdecodeDatagram(const uint8_t* data, size_t size, uint8_t& command, juce::MemoryBlock& payload);

juce::MemoryBlock vencodeDiscoveryRequest(const uint8_t* consoleMAC, const uint8_t* consoleAddress);
/** The settings request for the bridge the record names by its MAC, with the record's settings. */
juce::MemoryBlock vencodeSettingsRequest(const VIP232DeviceID& record);
/** A bridge's answer payload (what a bridge sends; the tests and the simulator's checks use it); empty when a
    text does not fit its field. */
juce::MemoryBlock vencodeAnswer(const VIP232DeviceID& record);

/** Fills a record from an answer payload of exactly answerSize bytes; false, with the record untouched, for
    any other size. The device id is the MAC read as a 48-bit number. */
bool vdecodeAnswer(const uint8_t* payload, size_t size, VIP232DeviceID& record);
/** The same for a settings answer: its status byte, then an answer. */
bool vdecodeSettingsAnswer(const uint8_t* payload, size_t size, uint8_t& status, VIP232DeviceID& record);
} // namespace VIP232Protocol
