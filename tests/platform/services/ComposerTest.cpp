/*
 * Checks which strings pass as email addresses, with the flag deciding whether a name or comment
 * may surround them.
 */
#include "platform/services/composer/EmailAddresses.h"

#include <gtest/gtest.h>

namespace services {

namespace {

TEST(EmailAddresses, TellsLegalAddressesFromOthers)
{
    for (const char* legal : {"ada@example.com", "a.b+c@host", "o'neil@a-b.example", "jörg@bücher.example",
                              "\"a b\"@example.com", "Ada <ada@example.com>", " ada@example.com (Ada) "})
        EXPECT_TRUE(isLegalEmailAddress(legal, true)) << legal;
    for (const char* illegal : {"", "ada", "ada@", "@example.com", "a b@example.com", "a@b@c", "a..b@c", "a@.com",
                                "a@b.", "a@b\nBcc: c", "Ada <>", "\xff@example.com"})
        EXPECT_FALSE(isLegalEmailAddress(illegal, true)) << illegal;

    EXPECT_FALSE(isLegalEmailAddress("Ada <ada@example.com>", false));
    // Only extracts what the brackets hold; the result need not be a legal address, as it has no
    // domain here.
    EXPECT_EQ(addressWithoutComment("Ada <ada>"), "ada");
}

} // namespace

} // namespace services
