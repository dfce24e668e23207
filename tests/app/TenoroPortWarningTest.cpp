// The warning about device ports that another program holds lists each port on a line of its own, four blanks
// in front, between the message's two halves.

#include "app/Tenoro.h"
#include "core/text/VLocalisedText.h"

#include <gtest/gtest.h>

TEST(TenoroPortWarning, ListsEachPortOnItsOwnLineWithFourBlanks)
{
    const auto text = Tenoro::VformatFailedPortsWarning({ 10002, 1500 });
    EXPECT_EQ(text, vgetMessage(116) + "    10002\n    1500\n" + vgetMessage(117));
    EXPECT_TRUE(text.startsWith("Error on setting server on the following Network Ports\n\n    10002\n"));
    EXPECT_TRUE(text.endsWith("Please check your network setup and retry!"));
}
