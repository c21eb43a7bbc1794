#include "Orthova_for_Desktop/Languages/PreferredUserLanguage.h"

#include <array>

namespace Orthova {

namespace {
struct PreferredEntry {
    QStringView code;
    QStringView nativeName;
};

// In the order of PreferredUserLanguage::Case. The name of ha ends in a left-to-right mark.
constexpr std::array<PreferredEntry, PreferredUserLanguage::caseCount> preferredEntries{{
    {u"ak", u"Akan"},           {u"am", u"አማርኛ"},           {u"an", u"aragonés"},     {u"ar", u"عربي"},
    {u"as", u"অসমীয়া"},         {u"ast", u"Asturianu"},     {u"be", u"Беларуская"},   {u"bg", u"Български"},
    {u"bm", u"Bamanankan"},     {u"bn", u"বাংলা"},          {u"br", u"Brezhoneg"},    {u"bs", u"босански"},
    {u"ca", u"Català"},         {u"cs", u"čeština"},        {u"cy", u"Cymraeg"},      {u"da", u"Dansk"},
    {u"de", u"Deutsch"},        {u"el", u"Ελληνικά"},       {u"en", u"English"},      {u"eo", u"Esperanto"},
    {u"es", u"Español"},        {u"et", u"Eesti keel"},     {u"eu", u"Euskara"},      {u"fa", u"فارسی"},
    {u"fi", u"suomi"},          {u"fj", u"Vosa vaka-Viti"}, {u"fr", u"Français"},     {u"ga", u"Gaeilge"},
    {u"gd", u"Gàidhlig"},       {u"gl", u"Galego"},         {u"gn", u"Avañe'ẽ"},      {u"gu", u"ગુજરાતી"},
    {u"ha", u"هَرْشَن هَوْسَ\u200E"}, {u"he", u"עברית"},          {u"hi", u"हिन्दी"},        {u"hr", u"hrvatski"},
    {u"hu", u"magyar"},         {u"hy", u"Հայերեն"},        {u"ia", u"Interlingua"},  {u"id", u"Bahasa Indonesia"},
    {u"ig", u"Ásụ̀sụ̀ Ìgbò"},     {u"is", u"íslenska"},       {u"it", u"Italiano"},     {u"ja", u"日本語"},
    {u"kk", u"Қазақ"},          {u"km", u"ខ្មែរ"},           {u"kn", u"ಕನ್ನಡ"},         {u"ko", u"한국어"},
    {u"ku", u"Kurdî"},          {u"ks", u"كشمیری"},         {u"la", u"Latina"},       {u"lg", u"Luganda"},
    {u"lo", u"ພາສາລາວ"},        {u"lt", u"Lietuvių"},       {u"lv", u"Latviešu"},     {u"mg", u"malagasy"},
    {u"mi", u"Māori"},          {u"ml", u"മലയാളം"},         {u"mk", u"Македонски"},   {u"mn", u"Монгол"},
    {u"mr", u"मराठी"},          {u"ms", u"Melayu"},         {u"my", u"မြန်မာဘာသာ"},    {u"nb", u"Norsk bokmål"},
    {u"ne", u"नेपाली"},          {u"nn", u"Norsk nynorsk"},  {u"no", u"Norsk"},        {u"nl", u"Nederlands"},
    {u"nr", u"isiNdebele"},     {u"oc", u"Occitano"},       {u"or", u"ଓଡ଼ିଆ"},          {u"pa", u"ਪੰਜਾਬੀ"},
    {u"pl", u"Polski"},         {u"ps", u"پښتو"},           {u"pt", u"Português"},    {u"rm", u"rumantsch"},
    {u"ro", u"românesc"},       {u"ru", u"Русский"},        {u"rw", u"Ikinyarwanda"}, {u"sa", u"संस्कृत"},
    {u"si", u"සිංහල"},           {u"sk", u"slovenčina"},     {u"sl", u"Slovenščina"},  {u"so", u"Soomaali"},
    {u"sr", u"Српски"},         {u"ss", u"siSwati"},        {u"st", u"Sesotho"},      {u"sv", u"Svenska"},
    {u"ta", u"தமிழ்"},           {u"te", u"తెలుగు"},          {u"th", u"ภาษาไทย"},      {u"tl", u"Tagalog"},
    {u"fil", u"Filipino"},      {u"tr", u"Türkçe"},         {u"ts", u"Xitsonga"},     {u"tt", u"Tatarça"},
    {u"uk", u"Українська"},     {u"ur", u"اُردو"},           {u"uz", u"Oʻzbek tili"},  {u"ve", u"Tshivenḓa"},
    {u"vi", u"Tiếng Việt"},     {u"yo", u"عِدعِ يوْرُبا"},      {u"zh", u"中文"},         {u"zu", u"isiZulu"},
}};
}  // namespace

QStringView PreferredUserLanguage::rawValueOf(Case value) { return preferredEntries[value].code; }

QString PreferredUserLanguage::nativeName() const { return preferredEntries[m_case].nativeName.toString(); }

}  // namespace Orthova
