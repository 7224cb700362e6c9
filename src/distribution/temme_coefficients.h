// Made by scripts/make_large_shape_coefficients.py: Taylor coefficients
// in eta of c_k(eta) of Temme's expansion, lowest power first.
#pragma once

namespace kelvaro::distribution::temme {

// Entry i multiplies eta^i, so kC0[0] is c_0(0), and c_0(eta) is the polynomial sum_i kC0[i] eta^i
// cut at the count that column 0 of the chosen band in kBandSizes gives. All 50 entries are taken
// in the band |eta| <= 3/2, where the last, near 2^-95, contributes about 2^-95 (3/2)^49, roughly
// 2^-66. Only the first 13 are taken where |eta| <= 1/8.
inline constexpr double kC0[] = {
    -0x1.5555555555555p-2,  0x1.5555555555555p-4,   -0x1.e573ac901e574p-7,
    0x1.2f684bda12f68p-10,  0x1.71de3a556c734p-12,  -0x1.76e06fec7273bp-13,
    0x1.48c5892f7cd83p-15,  -0x1.255370652afc1p-19, -0x1.f1b22f594c6b5p-20,
    0x1.bd6d21e4b4109p-21,  -0x1.7b5f9a2d0465cp-23, 0x1.ccf5ceb7f0d9fp-28,
    0x1.6097d55c37c1cp-27,  -0x1.2d2197c7a2faap-28, 0x1.f6e66d24d5c8ap-31,
    -0x1.c0d9b6edf2b0bp-36, -0x1.0070a87340428p-34, 0x1.ac9475c463659p-36,
    -0x1.61ca701fd754ap-38, 0x1.ef98008f5eec2p-44,  0x1.7ba0759769d7cp-42,
    -0x1.3989bebb193c0p-43, 0x1.0104fc4369a3cp-45,  -0x1.283fe7950ad7bp-51,
    -0x1.1ca914d71a27cp-49, 0x1.d2e7d5ca48b90p-51,  -0x1.7cfbcf3db9bfcp-53,
    0x1.75713641cd216p-59,  0x1.af2c06678a063p-57,  -0x1.5ff773ccd8f52p-58,
    0x1.1e448645d530ap-60,  -0x1.e8941961647b2p-67, -0x1.491cd2eefcbb9p-64,
    0x1.0bc59c3d0ab18p-65,  -0x1.b2882c51c4622p-68, 0x1.487cb1da37454p-74,
    0x1.f996834a9fa6dp-72,  -0x1.9a58bdfb91736p-73, 0x1.4c5495fbedc54p-75,
    -0x1.c31ad5ffa1756p-82, -0x1.8657eec8c52adp-79, 0x1.3c3598d51940dp-80,
    -0x1.ff6c2759d486ep-83, 0x1.3af7d5e7d52c2p-89,  0x1.2ea760cd7e58dp-86,
    -0x1.e99a671da8ae3p-88, 0x1.8b7383a1be43fp-90,  -0x1.bddc15230e586p-97,
    -0x1.d703133baabcap-94, 0x1.7c816395acc64p-95,
};
// c_1's 45 coefficients, each index a power of eta as in kC0. Column 1 of kBandSizes takes 12 of
// them for |eta| <= 1/8 and all 45 for |eta| <= 3/2, and kBounds[1] bounds |c_1(eta)| over that
// widest range.
inline constexpr double kC1[] = {
    -0x1.e573ac901e574p-10, -0x1.c71c71c71c71cp-9,  0x1.5ac056b015ac0p-9,
    -0x1.0394f6f09e723p-10, 0x1.af83440e53dbcp-13,  -0x1.af83440e53dbcp-22,
    -0x1.2fa4ae89e5af0p-16, 0x1.00a9cabd6b83ep-17,  -0x1.b0bdfcc629cbap-20,
    0x1.3f59230a8357cp-28,  0x1.280f2cde3f847p-23,  -0x1.ee23d0cba8aeep-25,
    0x1.9aa7a30de114cp-27,  -0x1.349fbca3a377bp-36, -0x1.1564ecff73d58p-30,
    0x1.c9b434bf3c34ep-32,  -0x1.78a5056f8ce45p-34, 0x1.113e3a466db9ep-44,
    0x1.f8041c5540ea2p-38,  -0x1.9ccf2fab4608bp-39, 0x1.519580a10cd82p-41,
    -0x1.f3b7a5dcd1851p-53, -0x1.c068b448455eap-45, 0x1.6d8a9ef5c1827p-46,
    -0x1.29b03783db2a2p-48, 0x1.e9264affa1c17p-61,  0x1.892658e7d5d81p-52,
    -0x1.3f74bc03ba8d3p-53, 0x1.0364a869fa52dp-55,  -0x1.016236a35970dp-68,
    -0x1.550a58873af2fp-59, 0x1.147537232ded2p-60,  -0x1.bffa264ceb75dp-63,
    0x1.2073c54f18e21p-76,  0x1.25722ac6588fep-66,  -0x1.dae41a90d3953p-68,
    0x1.801bfa099c5c2p-70,  -0x1.53dbc010169cdp-84, -0x1.f5c6c610205dbp-74,
    0x1.956fdaf4b2f60p-75,  -0x1.477d24d96f5cfp-77, 0x1.a03ba8ba1cd84p-92,
    0x1.aacdbb41c227ap-81,  -0x1.58750f24813e0p-82, 0x1.15ecdf42a3745p-84,
};
// c_2's 42 coefficients, lowest power of eta first. Its column in kBandSizes runs from 10 at |eta|
// <= 1/8 to all 42 at 3/2, so near eta = 0 less than a quarter of the table is summed.
inline constexpr double kC2[] = {
    0x1.0ee643b990ee6p-8,   -0x1.5f7268edab4c8p-9,  0x1.948b0fcd6e9e0p-11,
    0x1.0db20a88f4696p-19,  -0x1.c253efaa1a932p-14, 0x1.bbf43daf4fe53p-15,
    -0x1.ac2d05890f2c3p-17, 0x1.26154ae39151dp-25,  0x1.7058929663937p-20,
    -0x1.522cb05171911p-21, 0x1.32ac81c15d3d7p-23,  -0x1.c24bd0e740a6cp-33,
    -0x1.e437343a46f5dp-27, 0x1.ac0d455e25360p-28,  -0x1.77c5829460139p-30,
    0x1.0962774f638bbp-40,  0x1.1b1056c188672p-33,  -0x1.e9778dbc61371p-35,
    0x1.a55da34225759p-37,  -0x1.2c681309d6007p-48, -0x1.33f39f65c6eeep-40,
    0x1.0675f56b95f3bp-41,  -0x1.be16182b001e8p-44, 0x1.5d3b42a398b8fp-56,
    0x1.3f2fe637bc2b8p-47,  -0x1.0d569dc447d0dp-48, 0x1.c59b7cfd2f75ep-51,
    -0x1.a903a7ab6d18cp-64, -0x1.3f89ca8c49fb8p-54, 0x1.0baa71eb6f821p-55,
    -0x1.bfba88d9bf7f5p-58, 0x1.0e52b765efa25p-71,  0x1.37a4bc05f8e06p-61,
    -0x1.0396fde79eb46p-62, 0x1.afef3145e3439p-65,  -0x1.64767416cce4cp-79,
    -0x1.29d1ef040f125p-68, 0x1.edf2bac51e281p-70,  -0x1.9937811b92c47p-72,
    0x1.e32d03120daf3p-87,  0x1.18015355e35f1p-75,  -0x1.ceba29f2bd1a4p-77,
};
// c_3, 37 coefficients: 9 serve where |eta| <= 1/8, 16 up to 1/2, and all 37 up to 3/2. kBounds[3]
// bounds |c_3(eta)| by the sum of the absolute entries times (3/2)^i.
inline constexpr double kC3[] = {
    0x1.547d93b34e2b6p-11,  0x1.e13ce465fa859p-13,  -0x1.ebfb188b7ca00p-12,
    0x1.18b9b5bf2d984p-12,  -0x1.3d2a3a29b5d9dp-14, -0x1.0152a1871f27ap-22,
    0x1.73df462204ef4p-17,  -0x1.7cd6f27b3f020p-18, 0x1.7e0201539310ep-20,
    -0x1.ea23269c140a7p-36, -0x1.6c2dcffbefeefp-23, 0x1.5bde8ef4c4dc7p-24,
    -0x1.4853ced169327p-26, 0x1.50c3f0dd501ebp-39,  0x1.1b66a39794ba9p-29,
    -0x1.040c53b2491f0p-30, 0x1.d9b15465daec1p-33,  -0x1.f46057e1c9d1fp-47,
    -0x1.812d3d94d533bp-36, 0x1.587d7a7c1a668p-37,  -0x1.328e9df2eb8b6p-39,
    0x1.1e54cdbaa3443p-54,  0x1.def3f46a086e5p-43,  -0x1.a4d8ed36b49dcp-44,
    0x1.7075e8dcfddd0p-46,  -0x1.30e688d049a13p-62, -0x1.17a8e976ec3b7p-49,
    0x1.e525eed1498b4p-51,  -0x1.a3ac60dbaa9f6p-53, 0x1.447578d637a70p-70,
    0x1.37b1040518799p-56,  -0x1.0bb409ae88ca4p-57, 0x1.cae005cd69f0fp-60,
    -0x1.645f200caaaa0p-78, -0x1.4f157f102efefp-63, 0x1.1d908c58ae2fdp-64,
    -0x1.e5e710f375381p-67,
};
// c_4, 34 coefficients. Column 4 of kBandSizes takes 7, 10, 14, 22 and 34 of them in the five
// bands, so every band size in that column has to stay within these 34 entries.
inline constexpr double kC4[] = {
    -0x1.c3e0b02da7bf9p-11, 0x1.9b0ff6874f2c4p-11,  -0x1.3999a85a4237ap-12,
    -0x1.88f2ae1def9d0p-20, 0x1.16908b48ce058p-14,  -0x1.4ce3fd902bcadp-15,
    0x1.7db4c02846e81p-17,  0x1.13b3c5b7cb45ep-32,  -0x1.c71c074985d3fp-20,
    0x1.de37d9f09164cp-21,  -0x1.ec676cf33153cp-23, 0x1.041515bab6adap-35,
    0x1.efe94304ac16bp-26,  -0x1.e78e449f4e3bep-27, 0x1.d9a9f1a8b7696p-29,
    -0x1.033ba70791e5ep-42, -0x1.b14f212618752p-32, 0x1.9911dbca7ce93p-33,
    -0x1.7f2fac5e22aaep-35, 0x1.7088090f49aabp-50,  0x1.49465337812c4p-38,
    -0x1.2e7ac3cc20208p-39, 0x1.14577d11fe2b7p-41,  -0x1.d3b49b9fd2152p-58,
    -0x1.c6716fd28d001p-45, 0x1.995726136c279p-46,  -0x1.6f3621b445779p-48,
    0x1.208e706cd28cdp-65,  0x1.24358e73be10dp-51,  -0x1.035616ac9f70fp-52,
    0x1.cadf7f44b4010p-55,  -0x1.68553418770fcp-73, -0x1.640689ab83d84p-58,
    0x1.3855da953f0b9p-59,
};
// c_5: its column takes 5, 8, 11, 19 and 28 entries across the bands, so even at |eta| = 3/2 only
// the first 28 entries are summed.
inline constexpr double kC5[] = {
    -0x1.6128ac5a4fa71p-12, -0x1.247604839c038p-14, 0x1.22be87360ef1fp-12,
    -0x1.a2042c5148e27p-13, 0x1.1d1e9cb24760bp-14,  0x1.30bdcf208080ep-23,
    -0x1.c823fc1b3cc36p-17, 0x1.0d0e229150428p-17,  -0x1.338eb19652fd9p-19,
    -0x1.659cfde0bb2ebp-32, 0x1.741504e5c87c2p-22,  -0x1.8c267becd0c0fp-23,
    0x1.9e630225a095bp-25,  -0x1.4411c5ac40e35p-46, -0x1.b15bbf334c8c3p-28,
    0x1.b2a3adb58623dp-29,  -0x1.af0f32d677057p-31, 0x1.762c060bd9bdap-48,
    0x1.9b9c5831849dcp-34,  -0x1.8d0152b8692bap-35, 0x1.7bf5ea6674b5fp-37,
    -0x1.51bfdafa33430p-55, -0x1.54d6b090f18dbp-40, 0x1.3fcc249cb50d9p-41,
    -0x1.2a5b16d7de31ep-43, 0x1.c052d3f8d9cf2p-63,  0x1.ff5eeb2a904bbp-47,
    -0x1.d60c1277712a3p-48, 0x1.ae30da3ac47bbp-50,
};
// c_6, with band sizes 5, 6, 9, 15 and 23. For |eta| <= 1/4, six powers, eta^0 to eta^5, suffice
// to keep the rest below the band's bound.
inline constexpr double kC6[] = {
    0x1.168ef1b0931c8p-11,  -0x1.36773bdb97b48p-11, 0x1.1c0950d3ecb9dp-12,
    0x1.a8411da6cab49p-21,  -0x1.5600945495b37p-14, 0x1.d6bdf83130dc1p-15,
    -0x1.3382f4cf48618p-16, -0x1.a74243fa27729p-29, 0x1.d115d4f5dcc68p-19,
    -0x1.10587854fcb37p-19, 0x1.36c8903447d35p-21,  0x1.074e709bf4b8bp-42,
    -0x1.7b2f7de505322p-24, 0x1.9778c6d79bcc1p-25,  -0x1.af0ea334cc20ep-27,
    0x1.858ba968e7d04p-44,  0x1.cf0f99fa070bcp-30,  -0x1.d77155071f99bp-31,
    0x1.daf3327a51b54p-33,  -0x1.b6df73b581619p-51, -0x1.d4a717ac2b965p-36,
    0x1.cbb55e3e29ba5p-37,  -0x1.bf888fe9ca81cp-39,
};
// c_7, with band sizes 3, 4, 5, 11 and 17. For |eta| <= 1/2 it is at most a quartic in eta: 3
// entries give c_7 up to eta^2, and 5 give it up to eta^4.
inline constexpr double kC7[] = {
    0x1.691879c01efb4p-12,  0x1.b1d75d3346711p-15,  -0x1.5f3385098cebfp-12,
    0x1.26eeb5ece1d9fp-12,  -0x1.cc642787368cep-14, -0x1.119c70312e0a2p-23,
    0x1.d179830b113abp-16,  -0x1.3269164e3e304p-16, 0x1.8467d794bd7f2p-18,
    0x1.0f82da50cdaeep-31,  -0x1.1c6acec59f442p-20, 0x1.4b12ad51452d5p-21,
    -0x1.7929779607d63p-23, -0x1.6d32eed259534p-40, 0x1.cf11fbdf49e99p-26,
    -0x1.f4e88c5d1cae1p-27, 0x1.0b2830e4dfce1p-28,  -0x1.65f59322ddf56p-55,
    -0x1.24e8da0f96246p-31,
};
// c_8, the highest c_k here, matching the ninth column of kBandSizes and the ninth bound. For
// |eta| <= 1/8 a single entry, its value at eta = 0, stands for it; 2 entries serve up to 1/2, 6
// up to 1, and 10 up to 3/2.
inline constexpr double kC8[] = {
    -0x1.5629b3187b744p-11, 0x1.b8239c670e690p-11,  -0x1.cb967b4446107p-12,
    -0x1.762676b30cfd6p-21, 0x1.5d1157082916dp-13,  -0x1.0c16fcea7ddb2p-13,
    0x1.84637d3f583cdp-15,  0x1.3937992ec9b02p-28,  -0x1.6384af9ac219dp-17,
    0x1.c738f198ab550p-18,  -0x1.1adec9530a7adp-19,
};

// B_k >= sum_i |c_k,i| (3/2)^i, rounded up: |c_k(eta)| <= B_k for
// |eta| <= 3/2.
inline constexpr double kBounds[] = {
    0x1.0231b43e1c9f4p-1, 0x1.266e286421d3cp-6, 0x1.6e130246dd3ddp-7,
    0x1.deead6580e7a2p-9, 0x1.da2f6535bf0d4p-9, 0x1.484fd19cd7e42p-9,
    0x1.b5b7cc7265b13p-9, 0x1.de434b32bb005p-9, 0x1.86345632e8865p-8,
};

// The coefficients each c_k needs where |eta| is at most kBandEtas[b]:
// the rest, sum_{i>=size} |c_k,i| |eta|^i, is below 2^-66 a^k there
// (a >= 100), as the whole tables' is for |eta| <= 3/2.
inline constexpr double kBandEtas[] = {0.125, 0.25, 0.5, 1.0, 1.5};
// Row b is the band kBandEtas[b], and column k is the number of leading kC<k> entries that c_k
// needs there. Counts grow down each column and never rise along a row, so the smallest band with
// kBandEtas[b] >= |eta| is the cheapest one that keeps the rest below 2^-66 a^k. For example,
// |eta| = 0.3 exceeds 0.25, so row 2 serves, with 22 coefficients of c_0 and 2 of c_8. Rows stay
// in step with kBandEtas, and columns with kC0 to kC8 and kBounds.
inline constexpr int kBandSizes[][9] = {
    {13, 12, 10, 9, 7, 5, 5, 3, 1},       {17, 15, 13, 12, 10, 8, 6, 4, 2},
    {22, 20, 18, 16, 14, 11, 9, 5, 2},    {34, 31, 27, 25, 22, 19, 15, 11, 6},
    {50, 45, 42, 37, 34, 28, 23, 17, 10},
};

}  // namespace kelvaro::distribution::temme
