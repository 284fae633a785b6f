#include <gtest/gtest.h>

#include "json/json.hpp"

TEST(Json, Compila) { EXPECT_TRUE(json::ler("1").has_value()); }
