// The update bundle's minisign signature, checked against signatures the
// real minisign tool makes.

#include "core/minisign.hpp"
#include "support/minisign_keys.hpp"
#include "support/temp_folder.hpp"

#include <variant>

namespace tessaryn {
namespace {

using test_support::MinisignPair;

class UpdateSignature : public test_support::TempFolderTest {
 protected:
  // The bundle is 200000 bytes of x followed by a short tail.
  void SetUp() override {
    TempFolderTest::SetUp();
    pair_ = MinisignPair::make(folder_, "release");
    bundle_ = at("bundle.tar.gz");
    put(bundle_, std::string(200000, 'x') + "the release");
  }

  // This reads the key from the base64 form configured() makes, printing the reason if it is
  // refused.
  MinisignKey key(const MinisignPair& pair) const {
    auto read = read_minisign_key(pair.configured());
    EXPECT_TRUE(std::holds_alternative<MinisignKey>(read)) << std::get<std::string>(read);
    return std::get<MinisignKey>(read);
  }

  MinisignPair pair_;
  std::string bundle_;
};

TEST_F(UpdateSignature, AcceptsPrehashedAndLegacySignaturesOfTheBundle) {
  EXPECT_EQ(check_minisign(key(pair_), pair_.sign(bundle_), bundle_), std::nullopt);
  // Both signature forms of the same bundle must pass.
  EXPECT_EQ(check_minisign(key(pair_), pair_.sign(bundle_, /*legacy=*/true), bundle_), std::nullopt);
}

TEST_F(UpdateSignature, RefusesAChangedBundleInBothForms) {
  for (bool legacy : {false, true}) {
    // The bundle is rewritten first on each pass, since the previous pass left it changed.
    put(bundle_, std::string(200000, 'x') + "the release");
    const std::string signature = pair_.sign(bundle_, legacy);
    // One letter changes after signing.
    put(bundle_, std::string(200000, 'x') + "the rElease");
    EXPECT_EQ(check_minisign(key(pair_), signature, bundle_),
              "the update's signature does not match the downloaded bundle")
        << (legacy ? "legacy" : "prehashed");
  }
}

TEST_F(UpdateSignature, RefusesAChangedTrustedComment) {
  std::string signature = pair_.sign(bundle_);
  const size_t comment = signature.find("tessaryn test");
  ASSERT_NE(comment, std::string::npos);
  // 13 is the length of tessaryn test; the replacement makes the trusted comment differ from what
  // was signed.
  signature.replace(comment, 13, "tessaryn 9.9.9");
  EXPECT_EQ(check_minisign(key(pair_), signature, bundle_), "the update signature's trusted comment has been changed");
}

TEST_F(UpdateSignature, RefusesASignatureByAnotherKey) {
  const MinisignPair other = MinisignPair::make(folder_, "other");
  EXPECT_EQ(check_minisign(key(pair_), other.sign(bundle_), bundle_), "the update was signed with another key");
}

TEST_F(UpdateSignature, RefusesAMissingOrMalformedSignature) {
  std::string truncated = pair_.sign(bundle_);
  // The signature is cut just before its trusted comment line, so that line and what follows are
  // missing.
  truncated.resize(truncated.find("trusted comment"));
  for (const std::string& signature : {std::string(), std::string("not a signature\n"), truncated}) {
    EXPECT_EQ(check_minisign(key(pair_), signature, bundle_), "the update's signature is missing or malformed");
  }
}

TEST_F(UpdateSignature, ReadsOnlyAWholeMinisignPublicKeyFile) {
  // This is the bare key line after the first newline, passed as is rather than as base64 of the
  // whole file.
  const std::string key_line = test_support::read_whole(pair_.public_file).substr(
      test_support::read_whole(pair_.public_file).find('\n') + 1);
  // Empty text, text that is not base64, and the bare line must all be refused.
  for (const std::string& configured : {std::string(), std::string("!!!"), key_line}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(read_minisign_key(configured))) << configured;
  }
}

}  // namespace
}  // namespace tessaryn
