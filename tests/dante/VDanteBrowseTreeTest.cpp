#include "dante/lib/browse/db_browse.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> treeEvents;

void recordEvent(db_browse*, const db_node* node, db_node_change change)
{
    static const char* const changes[] = { "ADDED", "MODIFIED", "REMOVED" };
    static const char* const kinds[] = { "device", "channel", "label" };
    treeEvents.push_back(std::string(changes[change]) + " " + kinds[node->type] + " " + db_browse_node_get_name(node));
}

class DanteBrowseTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config.num_networks = 2;
        browse.config = config;
        tree = db_browse_tree_new(&browse, DB_TYPE_ALL);
        db_browse_tree_set_callback(tree, recordEvent);
        treeEvents.clear();
        format.sample_rate = 48000;
        format.list_capacity = 8;
        aud_format_add_encoding(&format, 24);
    }

    void TearDown() override { db_browse_tree_free(tree); }

    aud_error_t addMedia(const char* name, uint32_t network = 0)
    {
        return db_browse_tree_update_media_device(tree, network, name, "host", nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, &changed);
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (auto* device : tree->devices)
            found.push_back(device->name);
        return found;
    }

    db_browse_config config;
    db_browse browse;
    db_browse_tree* tree = nullptr;
    aud_format format;
    bool changed = false;
};
} // namespace

TEST_F(DanteBrowseTree, DevicesSortWithoutCaseAndUpdatesFindThemSoButRemovalsNeedTheExactName)
{
    addMedia("Beta");
    addMedia("alpha");
    addMedia("Gamma");
    EXPECT_EQ(names(), (std::vector<std::string> { "alpha", "Beta", "Gamma" }));
    treeEvents.clear();

    // An update of ALPHA on another network is the device alpha.
    EXPECT_EQ(addMedia("ALPHA", 1), AUD_SUCCESS);
    EXPECT_EQ(names().size(), 3u);
    EXPECT_EQ(treeEvents, (std::vector<std::string> { "MODIFIED device alpha" }));
    EXPECT_EQ(db_browse_tree_remove_media_device(tree, 0, "ALPHA", &changed), DB_ERR_NO_SUCH_DEVICE);
    EXPECT_EQ(db_browse_tree_remove_channel_or_label(tree, 0, "ALPHA", "x", &changed), DB_ERR_NO_SUCH_DEVICE);
    EXPECT_EQ(db_browse_tree_remove_channel_or_label(tree, 0, "alpha", "x", &changed), DB_ERR_NO_SUCH_CHANNEL_OR_LABEL);
    EXPECT_EQ(names().size(), 3u);
}

TEST_F(DanteBrowseTree, ServicesAreCountedPerNetwork)
{
    addMedia("dev", 0);
    treeEvents.clear();
    changed = false;
    EXPECT_EQ(db_browse_tree_remove_media_device(tree, 1, "dev", &changed), AUD_SUCCESS);
    EXPECT_TRUE(treeEvents.empty());
    EXPECT_FALSE(changed);
    // Networks past the configured count are the local host's word.
    addMedia("dev", 7);
    EXPECT_NE(tree->devices[0]->services.localhost & DB_TYPE_MEDIA_DEVICE, 0u);
    db_browse_tree_remove_media_device(tree, 7, "dev", &changed);
    treeEvents.clear();
    EXPECT_EQ(db_browse_tree_remove_media_device(tree, 0, "dev", &changed), AUD_SUCCESS);
    EXPECT_EQ(treeEvents, (std::vector<std::string> { "REMOVED device dev" }));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(tree->devices.empty());
}

TEST_F(DanteBrowseTree, ChannelsAreAddedOnceAndKeepTheirFirstFormat)
{
    EXPECT_EQ(db_browse_tree_update_channel(tree, 0, "dev", "ch1", 3, &format, &changed), AUD_SUCCESS);
    EXPECT_EQ(db_browse_tree_update_channel(tree, 0, "dev", "ch1", 3, &format, &changed), AUD_SUCCESS);
    EXPECT_EQ(treeEvents, (std::vector<std::string> { "ADDED device dev", "ADDED channel ch1" }));
    aud_format faster = format;
    faster.sample_rate = 96000;
    treeEvents.clear();
    EXPECT_EQ(db_browse_tree_update_channel(tree, 1, "dev", "ch1", 3, &faster, &changed), AUD_SUCCESS);
    EXPECT_EQ(treeEvents, (std::vector<std::string> { "MODIFIED channel ch1" }));
    const auto* channel = tree->devices[0]->channels[0];
    EXPECT_EQ(channel->format.sample_rate, 48000u);
    EXPECT_EQ(channel->encoding_count, 1);
    EXPECT_EQ(channel->encodings[0], 24);
    EXPECT_EQ(db_browse_tree_update_channel(tree, 0, "dev", nullptr, 3, &format, &changed), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(db_browse_tree_update_channel(tree, 0, std::string(32, 'd').c_str(), "c", 1, &format, &changed),
              AUD_ERR_INVALIDPARAMETER);
}

TEST_F(DanteBrowseTree, LosingTheLastLabelRemovesLabelChannelAndDeviceInThatOrder)
{
    EXPECT_EQ(db_browse_tree_update_label(tree, 0, "dev", "Left", 1, &format, &changed), AUD_SUCCESS);
    EXPECT_EQ(treeEvents, (std::vector<std::string> { "ADDED device dev", "ADDED channel ", "ADDED label Left" }));
    treeEvents.clear();
    EXPECT_EQ(db_browse_tree_remove_channel_or_label(tree, 0, "dev", "Left", &changed), AUD_SUCCESS);
    EXPECT_EQ(treeEvents, (std::vector<std::string> { "REMOVED label Left", "REMOVED channel ", "REMOVED device dev" }));
    EXPECT_TRUE(tree->devices.empty());

    // A device that still has another service stays.
    addMedia("dev");
    db_browse_tree_update_label(tree, 0, "dev", "Left", 1, &format, &changed);
    treeEvents.clear();
    db_browse_tree_remove_channel_or_label(tree, 0, "dev", "Left", &changed);
    EXPECT_EQ(treeEvents, (std::vector<std::string> { "REMOVED label Left", "REMOVED channel " }));
    EXPECT_EQ(tree->devices.size(), 1u);
}

TEST_F(DanteBrowseTree, ChannelWithLabelsStaysWhenItsCanonicalNameGoes)
{
    db_browse_tree_update_channel(tree, 0, "dev", "ch1", 1, &format, &changed);
    db_browse_tree_update_label(tree, 0, "dev", "Vocal", 1, &format, &changed);
    treeEvents.clear();
    db_browse_tree_remove_channel_or_label(tree, 0, "dev", "ch1", &changed);
    EXPECT_EQ(treeEvents, (std::vector<std::string> { "MODIFIED channel ch1" }));
    EXPECT_EQ(tree->devices[0]->channels.size(), 1u);
}

TEST_F(DanteBrowseTree, SafeModeVersionAloneIsNoChange)
{
    const db_device_id id { { 1, 2, 3, 4, 5, 6, 7, 8 } };
    db_browse_tree_update_safe_mode_device(tree, 0, "dev", "host", &id, 9, 1, &changed);
    treeEvents.clear();
    db_browse_tree_update_safe_mode_device(tree, 0, "dev", "host", &id, 9, 2, &changed);
    EXPECT_TRUE(treeEvents.empty());
    EXPECT_EQ(tree->devices[0]->safe_mode.version, 2);
    db_browse_tree_update_safe_mode_device(tree, 0, "dev", "host", &id, 10, 2, &changed);
    EXPECT_EQ(treeEvents, (std::vector<std::string> { "MODIFIED device dev" }));
}

TEST_F(DanteBrowseTree, ArraysGrowByDoubling)
{
    EXPECT_EQ(tree->device_capacity, 8u);
    for (int i = 0; i < 17; ++i)
        addMedia(("dev" + std::to_string(100 + i)).c_str());
    EXPECT_EQ(tree->device_capacity, 32u);
    auto* device = tree->devices[0];
    EXPECT_EQ(device->channel_capacity, 2u);
    for (uint16_t id = 1; id <= 5; ++id)
        db_browse_tree_update_channel(tree, 0, device->name, ("c" + std::to_string(id)).c_str(), id, &format, &changed);
    EXPECT_EQ(device->channel_capacity, 8u);
    for (const char* label : { "a", "b", "c" })
        db_browse_tree_update_label(tree, 0, device->name, label, 1, &format, &changed);
    EXPECT_EQ(device->channels[0]->label_capacity, 4u);
    // Channels sort by id, labels by name.
    EXPECT_EQ(device->channels[4]->id, 5);
    EXPECT_STREQ(device->channels[0]->labels[2]->name, "c");
}

TEST_F(DanteBrowseTree, FormatsWhoseEncodingsDoNotFitAChannelAreRefused)
{
    aud_format crowded = format; // a PCM depth and eight other encodings: nine entries for eight places
    for (uint16_t encoding = 100; encoding < 108; ++encoding)
        aud_format_add_encoding(&crowded, encoding);
    EXPECT_EQ(db_browse_tree_update_channel(tree, 0, "dev", "ch1", 1, &crowded, &changed), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(db_browse_tree_update_label(tree, 0, "dev", "l1", 1, &crowded, &changed), AUD_ERR_INVALIDPARAMETER);
    EXPECT_TRUE(tree->devices.empty());
    EXPECT_TRUE(treeEvents.empty());
}
