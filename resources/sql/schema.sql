-- The tables of database.abs. Dates are ISO text (YYYY-MM-DD), times HH:MM:SS.
CREATE TABLE Recs (
  IDRec INTEGER PRIMARY KEY AUTOINCREMENT,
  Data TEXT, Times TEXT, RecText TEXT, Exec INTEGER DEFAULT 0,
  IDVlad TEXT, TopRec INTEGER DEFAULT 0, IDKey TEXT);
CREATE INDEX Recs_Data ON Recs(Data, Times);
CREATE INDEX Recs_IDVlad ON Recs(IDVlad);
CREATE INDEX Recs_Exec ON Recs(Exec, Data);
-- Orders and searches of the pages. Texts sort on their first 48 letters in the Russian
-- reader's order (the full text breaks ties: a name and patronymic after "Позвонить" fit
-- inside); searches look up the folded first 24 and read the row for longer texts.
CREATE INDEX Recs_Text ON Recs(substr(RecText, 1, 48) COLLATE QMRU);
CREATE INDEX Recs_Find ON Recs(substr(RecText, 1, 24) COLLATE QMNOCASE);
CREATE INDEX Recs_Times ON Recs(Times);
CREATE INDEX Recs_Group ON Recs(IDVlad, Data, Times);
CREATE INDEX Recs_DayGroup ON Recs(Data, IDVlad, Times);
CREATE TABLE RecType (
  IDTelType INTEGER PRIMARY KEY AUTOINCREMENT, IDVlad TEXT, NameType TEXT);
CREATE TABLE Control (Code INTEGER, Name TEXT);
CREATE TABLE TelType (
  IDTelType INTEGER PRIMARY KEY AUTOINCREMENT, IDVlad TEXT, NameType TEXT);
CREATE TABLE ABook (
  IDRec INTEGER PRIMARY KEY AUTOINCREMENT,
  Name TEXT, Rem TEXT, IDVlad TEXT NOT NULL, IDKey TEXT NOT NULL, Foto BLOB,
  Sex TEXT, Birthday TEXT, FotoSize INTEGER DEFAULT 0, IDSex INTEGER DEFAULT 1);
CREATE INDEX ABook_Name ON ABook(Name);
CREATE INDEX ABook_IDVlad ON ABook(IDVlad);
CREATE INDEX ABook_IDKey ON ABook(IDKey);
CREATE INDEX ABook_Order ON ABook(Name COLLATE QMRU);
CREATE INDEX ABook_GroupOrder ON ABook(IDVlad, Name COLLATE QMRU);
CREATE INDEX ABook_Find ON ABook(substr(Name, 1, 24) COLLATE QMNOCASE);
CREATE INDEX ABook_BirthdayDay ON ABook(substr(Birthday, -5));
CREATE TABLE ContType (
  IDContType INTEGER PRIMARY KEY AUTOINCREMENT, IDVlad TEXT NOT NULL, NameType TEXT);
CREATE TABLE Cont (
  IDCont INTEGER PRIMARY KEY AUTOINCREMENT,
  IDVlad TEXT, SKey TEXT, IDKey TEXT, Rem TEXT);
CREATE INDEX Cont_IDVlad ON Cont(IDVlad, Rem);
CREATE INDEX Cont_Order ON Cont(IDVlad, Rem COLLATE QMRU);
CREATE INDEX Cont_SKey ON Cont(SKey);
CREATE TABLE Rirur (
  IDRecord INTEGER PRIMARY KEY AUTOINCREMENT,
  TypeMess INTEGER, Data TEXT, Times TEXT, Message TEXT, Sound TEXT,
  Num INTEGER, Mon INTEGER, Hour INTEGER, Min INTEGER, Day INTEGER, Year INTEGER);
CREATE INDEX Rirur_Time ON Rirur(Hour, Min);
CREATE INDEX Rirur_Data ON Rirur(Data, Times);
CREATE INDEX Rirur_Text ON Rirur(substr(Message, 1, 48) COLLATE QMRU);
CREATE INDEX Rirur_Find ON Rirur(substr(Message, 1, 24) COLLATE QMNOCASE);
CREATE INDEX Rirur_Type ON Rirur(TypeMess);
CREATE INDEX Rirur_Times ON Rirur(Times);
CREATE VIEW crier AS SELECT * FROM Rirur;
CREATE TABLE MessType (ID INTEGER, Name TEXT);
CREATE TABLE IZakl (
  IDRec INTEGER PRIMARY KEY AUTOINCREMENT, IDZAk TEXT NOT NULL, Name TEXT NOT NULL);
CREATE TABLE ILinks (
  IDLink INTEGER PRIMARY KEY AUTOINCREMENT,
  IDZak TEXT NOT NULL, Name TEXT NOT NULL, Path TEXT NOT NULL, IDKey TEXT NOT NULL);
CREATE INDEX ILinks_IDZak ON ILinks(IDZak, Name);
CREATE INDEX ILinks_Order ON ILinks(IDZak, Name COLLATE QMRU);
CREATE TABLE FZakl (
  IDRec INTEGER PRIMARY KEY AUTOINCREMENT, IDZAk TEXT, Name TEXT);
CREATE TABLE FLinks (
  IDLink INTEGER PRIMARY KEY AUTOINCREMENT,
  IDZak TEXT NOT NULL, Name TEXT NOT NULL, Path TEXT NOT NULL, IDKey TEXT NOT NULL);
CREATE INDEX FLinks_IDZak ON FLinks(IDZak, Name);
CREATE INDEX FLinks_Order ON FLinks(IDZak, Name COLLATE QMRU);
CREATE TABLE Passwd (
  IDRec INTEGER PRIMARY KEY AUTOINCREMENT,
  Name TEXT, NameLink TEXT, Login TEXT, Pass TEXT, Type TEXT, Path TEXT);
CREATE INDEX Passwd_Name ON Passwd(Name);
CREATE INDEX Passwd_Order ON Passwd(Name COLLATE QMRU);
CREATE INDEX Passwd_Find ON Passwd(substr(Name, 1, 24) COLLATE QMNOCASE);
