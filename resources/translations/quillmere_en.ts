<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>AddAdress</name>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="23"/>
        <source>Редактирование записи</source>
        <translation>Edit Record</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="30"/>
        <source> Фотография </source>
        <translation> Photo </translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="37"/>
        <source>Выбрать фото</source>
        <translation>Choose Photo</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="39"/>
        <location filename="../../src/addresses/addadress.cpp" line="111"/>
        <source>Выбор файла фотографии</source>
        <translation>Choose a photo file</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="46"/>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="48"/>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="72"/>
        <source>All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;PNG Image File (*.png);;Bitmaps (*.bmp);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf);;Icons (*.ico)</source>
        <translation>All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;PNG Image File (*.png);;Bitmaps (*.bmp);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf);;Icons (*.ico)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="98"/>
        <source>Ширина: </source>
        <translation>Width: </translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="98"/>
        <location filename="../../src/addresses/addadress.cpp" line="99"/>
        <source> pix.</source>
        <translation> px</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="99"/>
        <source>Высота: </source>
        <translation>Height: </translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="100"/>
        <source>Размер: </source>
        <translation>Size: </translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="100"/>
        <source> kb.</source>
        <translation> KB</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="123"/>
        <location filename="../../src/addresses/addadress.cpp" line="136"/>
        <source>Файл «</source>
        <translation>The file “</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="124"/>
        <source>» содержит метафайл Windows (WMF/EMF), который эта программа не может показать. Выберите изображение JPEG, BMP или ICO.</source>
        <translation>” contains a Windows metafile (WMF/EMF), which this program cannot display. Choose a JPEG, BMP or ICO image.</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="130"/>
        <source>Не удалось открыть файл «</source>
        <translation>Could not open the file “</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="130"/>
        <source>»: </source>
        <translation>”: </translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="137"/>
        <source>» не содержит изображения, которое можно показать, или повреждён.</source>
        <translation>” contains no image that can be displayed, or is damaged.</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="150"/>
        <source>Необходимо либо выбрать файл с изображением, либо нажать клавишу &quot;Отменить&quot;!</source>
        <translation>Either choose an image file or press the &quot;Cancel&quot; button!</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="155"/>
        <source>Файл слишком велик. Рекомендуется загружать изображения не более 200 кбайт. Загрузить файл?</source>
        <translation>The file is too large. Images of no more than 200 KB are recommended. Load the file anyway?</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addadress.cpp" line="166"/>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
</context>
<context>
    <name>AddCont</name>
    <message>
        <location filename="../../src/addresses/addcont.cpp" line="37"/>
        <source>Вид контакта</source>
        <translation>Contact kind</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addcont.cpp" line="40"/>
        <source>Значение </source>
        <translation>Value </translation>
    </message>
    <message>
        <location filename="../../src/addresses/addcont.cpp" line="96"/>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addcont.cpp" line="101"/>
        <source>Выберите вид контакта!</source>
        <translation>Choose a contact kind!</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addcont.cpp" line="115"/>
        <location filename="../../src/addresses/addcont.cpp" line="118"/>
        <source>Запись успешно добавлена.</source>
        <translation>The record has been added.</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addcont.cpp" line="118"/>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
</context>
<context>
    <name>AddFile</name>
    <message>
        <location filename="../../src/links/linkdialog.cpp" line="139"/>
        <source>Название записи</source>
        <translation>Record name</translation>
    </message>
    <message>
        <location filename="../../src/links/linkdialog.cpp" line="141"/>
        <source>Путь к файлу</source>
        <translation>File path</translation>
    </message>
    <message>
        <location filename="../../src/links/linkdialog.cpp" line="151"/>
        <location filename="../../src/links/linkdialog.cpp" line="152"/>
        <source>выбор файла</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <location filename="../../src/links/linkdialog.cpp" line="170"/>
        <source>Выбор файла</source>
        <translation>Choose File</translation>
    </message>
    <message>
        <location filename="../../src/links/linkdialog.cpp" line="170"/>
        <source>Файлы документов или исполняемые файлы (*)</source>
        <translation>Documents or executable files (*)</translation>
    </message>
</context>
<context>
    <name>AddLinks</name>
    <message>
        <location filename="../../src/links/linkdialog.cpp" line="110"/>
        <source>Название ссылки</source>
        <translation>Link name</translation>
    </message>
    <message>
        <location filename="../../src/links/linkdialog.cpp" line="112"/>
        <source>Адрес сайта (писать с http://)</source>
        <translation>Site address (starting with http://)</translation>
    </message>
</context>
<context>
    <name>AddPass</name>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="24"/>
        <location filename="../../src/passwords/addpass.cpp" line="110"/>
        <source>Добавление записи</source>
        <translation>Add Record</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="33"/>
        <source> Генератор паролей </source>
        <translation> Password Generator </translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="35"/>
        <source>Использовать строчные символы</source>
        <translation>Use lowercase letters</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="37"/>
        <source>Использовать заглавные символы</source>
        <translation>Use uppercase letters</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="39"/>
        <source>Использовать цифры</source>
        <translation>Use digits</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="49"/>
        <source>Генерировать</source>
        <translation>Generate</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="51"/>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="53"/>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="62"/>
        <source>Название (метка)</source>
        <translation>Name (label)</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="64"/>
        <source>Логин (Имя пользователя)</source>
        <translation>Login (user name)</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="66"/>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="72"/>
        <source>Колличество знаков</source>
        <translation>Number of characters</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="102"/>
        <source>Редактирование записи</source>
        <translation>Edit Record</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="108"/>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="115"/>
        <source>Запись успешно добавлена.</source>
        <translation>The record has been added.</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="126"/>
        <source>&apos;%1&apos; не является допустимым целым числом.</source>
        <translation>&apos;%1&apos; is not a valid whole number.</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="132"/>
        <source>Пароль успешно сгенерирован.</source>
        <translation>The password has been generated.</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="140"/>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
    <message>
        <location filename="../../src/passwords/addpass.cpp" line="144"/>
        <source>Хранилище паролей не открыто паролем запуска: пароль не может быть сохранён.</source>
        <translation>The password vault is not open with the start-up password: the password cannot be saved.</translation>
    </message>
</context>
<context>
    <name>AddRec</name>
    <message>
        <location filename="../../src/notebook/addrec.cpp" line="41"/>
        <source>Контролировать выполнение</source>
        <translation>Track completion</translation>
    </message>
    <message>
        <location filename="../../src/notebook/addrec.cpp" line="43"/>
        <source>Пометить как важную</source>
        <translation>Mark as important</translation>
    </message>
    <message>
        <location filename="../../src/notebook/addrec.cpp" line="53"/>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <location filename="../../src/notebook/addrec.cpp" line="55"/>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../../src/notebook/addrec.cpp" line="57"/>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <location filename="../../src/notebook/addrec.cpp" line="62"/>
        <source>Содержание записи</source>
        <translation>Record text</translation>
    </message>
    <message>
        <location filename="../../src/notebook/addrec.cpp" line="123"/>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
    <message>
        <location filename="../../src/notebook/addrec.cpp" line="128"/>
        <source>«%1» — недопустимая дата!</source>
        <translation>“%1” is not a valid date!</translation>
    </message>
    <message>
        <location filename="../../src/notebook/addrec.cpp" line="133"/>
        <source>«%1» — недопустимое время!</source>
        <translation>“%1” is not a valid time!</translation>
    </message>
    <message>
        <location filename="../../src/notebook/addrec.cpp" line="154"/>
        <source>Запись успешно добавлена.</source>
        <translation>The record has been added.</translation>
    </message>
    <message>
        <location filename="../../src/notebook/addrec.cpp" line="162"/>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
</context>
<context>
    <name>AddRecordMess</name>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="58"/>
        <location filename="../../src/crier/addrecordmess.cpp" line="311"/>
        <source>Добавление записи</source>
        <translation>Add Record</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="69"/>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="71"/>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="80"/>
        <source>Тип сообщения</source>
        <translation>Message type</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="85"/>
        <source>Одноразовое</source>
        <translation>One-time</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="85"/>
        <source>Ежедневное</source>
        <translation>Daily</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="86"/>
        <source>Еженедельное</source>
        <translation>Weekly</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="86"/>
        <source>Ежемесячное</source>
        <translation>Monthly</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="87"/>
        <source>Ежегодное</source>
        <translation>Yearly</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="94"/>
        <source>День недели</source>
        <translation>Day of week</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="95"/>
        <source>Число месяца</source>
        <translation>Day of month</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="96"/>
        <source>Число</source>
        <translation>Day</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="97"/>
        <source>Месяц</source>
        <translation>Month</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="107"/>
        <location filename="../../src/crier/addrecordmess.cpp" line="370"/>
        <source>Звук при оповещении</source>
        <translation>Alert sound</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="110"/>
        <source>Стандартный</source>
        <translation>Standard</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="112"/>
        <source>Определённый персонально</source>
        <translation>Custom</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="117"/>
        <source>Звуковой файл</source>
        <translation>Sound file</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="120"/>
        <location filename="../../src/crier/addrecordmess.cpp" line="121"/>
        <source>Выбрать звуковой файл</source>
        <translation>Choose a sound file</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="122"/>
        <source>Воспроизвести звук</source>
        <translation>Play Sound</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="133"/>
        <source>Текст сообщения</source>
        <translation>Message text</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="147"/>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="149"/>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="274"/>
        <source>День рождения или юбилей у </source>
        <translation>Birthday or anniversary of </translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="311"/>
        <source>Редактирование записи</source>
        <translation>Edit Record</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="332"/>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="362"/>
        <source>Запись успешно добавлена.</source>
        <translation>The record has been added.</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="362"/>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="371"/>
        <source>Поддерживаемые файлы (*.wav)</source>
        <translation>Supported files (*.wav)</translation>
    </message>
    <message>
        <location filename="../../src/crier/addrecordmess.cpp" line="386"/>
        <location filename="../../src/crier/addrecordmess.cpp" line="388"/>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
</context>
<context>
    <name>AddTel</name>
    <message>
        <location filename="../../src/addresses/addtel.cpp" line="37"/>
        <source>Дата создаваемой записи</source>
        <translation>Date of the new record</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addtel.cpp" line="54"/>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addtel.cpp" line="56"/>
        <source>Пол</source>
        <translation>Sex</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addtel.cpp" line="58"/>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addtel.cpp" line="60"/>
        <source>День рождения или дата занесения в базу </source>
        <translation>Birthday or date added to the database </translation>
    </message>
    <message>
        <location filename="../../src/addresses/addtel.cpp" line="61"/>
        <source>Ф.И.О. или Наименование</source>
        <translation>Full name or organization</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addtel.cpp" line="64"/>
        <source>Описание, комментарий</source>
        <translation>Description, comment</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addtel.cpp" line="159"/>
        <location filename="../../src/addresses/addtel.cpp" line="167"/>
        <source>Запись успешно добавлена.</source>
        <translation>The record has been added.</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addtel.cpp" line="167"/>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
</context>
<context>
    <name>AddressesPage</name>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="35"/>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="36"/>
        <source>Операции с записями адресов</source>
        <translation>Address record operations</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="37"/>
        <source>Операции с записями контактов</source>
        <translation>Contact record operations</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="63"/>
        <source> Ф.И.О. или Наименование</source>
        <translation> Name or Organization</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="65"/>
        <source> Вид контакта</source>
        <translation> Contact Kind</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="65"/>
        <source> Содержание</source>
        <translation> Content</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="100"/>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="101"/>
        <source>Дата </source>
        <translation>Date </translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="102"/>
        <source>Пол</source>
        <translation>Sex</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="103"/>
        <source>Описание, комментарии</source>
        <translation>Description, comments</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="124"/>
        <source> Поиск записи по Ф.И.О. или Наименованию  </source>
        <translation> Search by Name or Organization  </translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="157"/>
        <source>Редактор групп адресов (F6)</source>
        <translation>Address Group Editor (F6)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="159"/>
        <source>Добавить запись (F1)</source>
        <translation>Add Record (F1)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="161"/>
        <source>Редактировать запись (F2)</source>
        <translation>Edit Record (F2)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="163"/>
        <source>Удалить запись (F3)</source>
        <translation>Delete Record (F3)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="165"/>
        <source>Поиск записи (F5)</source>
        <translation>Find Record (F5)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="167"/>
        <source>Изменить фотографию (F4)</source>
        <translation>Change Photo (F4)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="169"/>
        <source>Удалить фотографию (Ctrl+F4)</source>
        <translation>Delete Photo (Ctrl+F4)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="171"/>
        <source>Передать активные  записи с их контактами во внешнюю программу (F7)</source>
        <translation>Send the active records with their contacts to an external program (F7)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="173"/>
        <source>Установить фильтрацию записей  (F8)</source>
        <translation>Filter Records (F8)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="175"/>
        <source>Отменить все фильтры (Ctrl+F8)</source>
        <translation>Clear All Filters (Ctrl+F8)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="177"/>
        <source>Все записи активной группы (F9)</source>
        <translation>All Records of the Active Group (F9)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="179"/>
        <source>Редактор вида контактов (Ctrl+F6)</source>
        <translation>Contact Kind Editor (Ctrl+F6)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="181"/>
        <location filename="../../src/addresses/addressespage.cpp" line="209"/>
        <source>Добавить контакт (Ctrl+F1)</source>
        <translation>Add Contact (Ctrl+F1)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="183"/>
        <source>Редактировать контакт (Ctrl+F2)</source>
        <translation>Edit Contact (Ctrl+F2)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="185"/>
        <location filename="../../src/addresses/addressespage.cpp" line="213"/>
        <source>Удалить контакт (Ctrl+F3)</source>
        <translation>Delete Contact (Ctrl+F3)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="187"/>
        <source>Передать все записи контактов адреса во внешнюю программу (Ctrl+F7)</source>
        <translation>Send all contacts of the address to an external program (Ctrl+F7)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="190"/>
        <source>Написать письмо (Ctrl+F9)</source>
        <translation>Write Email (Ctrl+F9)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="192"/>
        <source>Добавить сообщение в Ririvira  (Ctrl+10)</source>
        <translation>Add Message to Ririvira (Ctrl+10)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="194"/>
        <source>Скрыть панель поиска (Ctrl+F5)</source>
        <translation>Hide Search Panel (Ctrl+F5)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="196"/>
        <source>Перейти к списку контактов (F11)</source>
        <translation>Go to Contact List (F11)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="200"/>
        <source>Перейти к списку адресов (Ctrl+F11)</source>
        <translation>Go to Address List (Ctrl+F11)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="205"/>
        <source>Изменить адрес (F2)</source>
        <translation>Edit Address (F2)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="205"/>
        <source>Удалить адрес (F3)</source>
        <translation>Delete Address (F3)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="206"/>
        <source>Изменить фото (F4)</source>
        <translation>Change Photo (F4)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="206"/>
        <source>Удалить фото (Ctrl+F4)</source>
        <translation>Delete Photo (Ctrl+F4)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="207"/>
        <source>Печать адреса с контактами (Ctrl+F7)</source>
        <translation>Print Address with Contacts (Ctrl+F7)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="208"/>
        <source>Фильтр по группе адреса (F9)</source>
        <translation>Filter by Address Group (F9)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="210"/>
        <source>Передать в Ririvira (Ctrl+F10)</source>
        <translation>Send to Ririvira (Ctrl+F10)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="212"/>
        <source>Изменить контакт (Ctrl+F2)</source>
        <translation>Edit Contact (Ctrl+F2)</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="214"/>
        <source>Написать письмо (Ctrl+F9</source>
        <translation>Write Email (Ctrl+F9</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="267"/>
        <source>Поиск записей</source>
        <translation>Searching records</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="377"/>
        <source>Вы действительно хотите удалить выбранную запись и все связанные с нею контакты?</source>
        <translation>Do you really want to delete the selected record and all its contacts?</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="391"/>
        <location filename="../../src/addresses/addressespage.cpp" line="504"/>
        <source>Запись успешно удалена.</source>
        <translation>The record has been deleted.</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="408"/>
        <source>Эта запись не содержит графического изображения. </source>
        <translation>This record contains no picture. </translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="412"/>
        <source>Вы действительно хотите удалить фотографию учётной записи?</source>
        <translation>Do you really want to delete the photo of this record?</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="459"/>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="472"/>
        <source>Записи отобраны по группе: </source>
        <translation>Records filtered by group: </translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="498"/>
        <source>Вы действительно хотите удалить выбранную запись?</source>
        <translation>Do you really want to delete the selected record?</translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="512"/>
        <source>Список адресов пуст! Для добавления нового контакта необходимо сначала создать адресную запись, с которой будет связан создаваемый контакт. </source>
        <translation>The address list is empty! To add a new contact, first create an address record the new contact will belong to. </translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="518"/>
        <source>Список контактов пуст! Для создания письменного сообщения необходимо выбрать конкретную запись, являющуюся e-mail контактом. </source>
        <translation>The contact list is empty! To write an email, choose a record that is an email contact. </translation>
    </message>
    <message>
        <location filename="../../src/addresses/addressespage.cpp" line="524"/>
        <source>Для создания письменного сообщения необходимо выбрать запись, являющуюся e-mail контактом. </source>
        <translation>To write an email, choose a record that is an email contact. </translation>
    </message>
</context>
<context>
    <name>ArchiveDialog</name>
    <message>
        <location filename="../../src/backup/archivedialog.cpp" line="16"/>
        <source>Путь к файлу резервной копии</source>
        <translation>Backup file path</translation>
    </message>
    <message>
        <location filename="../../src/backup/archivedialog.cpp" line="23"/>
        <location filename="../../src/backup/archivedialog.cpp" line="24"/>
        <source>Выбор файла резервной копии</source>
        <translation>Choose the backup file</translation>
    </message>
    <message>
        <location filename="../../src/backup/archivedialog.cpp" line="34"/>
        <source>Прогресс выполнения</source>
        <translation>Progress</translation>
    </message>
    <message>
        <location filename="../../src/backup/archivedialog.cpp" line="48"/>
        <source>Выполнить</source>
        <translation>Run</translation>
    </message>
    <message>
        <location filename="../../src/backup/archivedialog.cpp" line="50"/>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>Backup</name>
    <message>
        <location filename="../../src/backup/backup.cpp" line="25"/>
        <source>Не выбран путь и имя файла резервной копии. Нажмите кнопку выбора пути, выберите каталог размещения копии и укажите имя файла </source>
        <translation>No path and name have been chosen for the backup file. Press the path button, choose the folder for the backup and enter the file name. </translation>
    </message>
    <message>
        <location filename="../../src/backup/backup.cpp" line="29"/>
        <source>Вы не ввели пароль, хотя отметили опцию защиты резервной копии паролем. </source>
        <translation>You entered no password, although you chose to protect the backup with a password. </translation>
    </message>
    <message>
        <location filename="../../src/backup/backup.cpp" line="30"/>
        <source>Файл с таким именем уже существует и будет заменён файлом  новой резервной копии БД. Продолжить?</source>
        <translation>A file with this name already exists and will be replaced by the new database backup. Continue?</translation>
    </message>
    <message>
        <location filename="../../src/backup/backup.cpp" line="32"/>
        <source>Резервное копирование базы данных программы успешно завершено.</source>
        <translation>The program&apos;s database has been backed up.</translation>
    </message>
    <message>
        <location filename="../../src/backup/backup.cpp" line="33"/>
        <source>Резервное копирование базы данных программы не выполнено. </source>
        <translation>The program&apos;s database has not been backed up. </translation>
    </message>
    <message>
        <location filename="../../src/backup/backup.cpp" line="39"/>
        <source>Резервное копирование данных</source>
        <translation>Data Backup</translation>
    </message>
    <message>
        <location filename="../../src/backup/backup.cpp" line="44"/>
        <source>Защищать файл копии паролем</source>
        <translation>Protect the backup file with a password</translation>
    </message>
    <message>
        <location filename="../../src/backup/backup.cpp" line="46"/>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <location filename="../../src/backup/backup.cpp" line="81"/>
        <source>Выбор файла для резервной копии</source>
        <translation>Choose the Backup File</translation>
    </message>
    <message>
        <location filename="../../src/backup/backup.cpp" line="82"/>
        <source>Файлы резервных копий (*.zip)</source>
        <translation>Backup files (*.zip)</translation>
    </message>
    <message>
        <location filename="../../src/backup/backup.cpp" line="104"/>
        <source>Файл резервной копии не может находиться в папке данных программы (%1). Выберите другой каталог размещения копии.</source>
        <translation>The backup file cannot be in the program&apos;s data folder (%1). Choose another folder for the backup.</translation>
    </message>
    <message>
        <location filename="../../src/backup/backup.cpp" line="110"/>
        <source>Путь %1 указывает на папку, а не на файл. Укажите имя файла резервной копии.</source>
        <translation>The path %1 is a folder, not a file. Enter the name of the backup file.</translation>
    </message>
</context>
<context>
    <name>BackupJob</name>
    <message>
        <location filename="../../src/backup/backupjob.cpp" line="80"/>
        <source>Файл резервной копии не может находиться в папке данных %1.</source>
        <translation>The backup file cannot be in the data folder %1.</translation>
    </message>
    <message>
        <location filename="../../src/backup/backupjob.cpp" line="84"/>
        <source>Не удалось записать файл %1 (папка %2 не существует).</source>
        <translation>Could not write the file %1 (the folder %2 does not exist).</translation>
    </message>
    <message>
        <location filename="../../src/backup/backupjob.cpp" line="87"/>
        <source>Не удалось записать файл %1 (это папка).</source>
        <translation>Could not write the file %1 (it is a folder).</translation>
    </message>
    <message>
        <location filename="../../src/backup/backupjob.cpp" line="101"/>
        <location filename="../../src/backup/backupjob.cpp" line="129"/>
        <source>Не удалось записать файл %1 (%2).</source>
        <translation>Could not write the file %1 (%2).</translation>
    </message>
    <message>
        <location filename="../../src/backup/backupjob.cpp" line="113"/>
        <source>Не удалось сделать копию базы данных (%1).</source>
        <translation>Could not copy the database (%1).</translation>
    </message>
    <message>
        <location filename="../../src/backup/backupjob.cpp" line="121"/>
        <source>Не удалось записать файл версии (%1).</source>
        <translation>Could not write the version file (%1).</translation>
    </message>
</context>
<context>
    <name>BackupPass</name>
    <message>
        <location filename="../../src/passwords/backuppass.cpp" line="14"/>
        <source>Пароль резервной копии</source>
        <translation>Backup Password</translation>
    </message>
    <message>
        <location filename="../../src/passwords/backuppass.cpp" line="14"/>
        <source>Пароль хранилища</source>
        <translation>Vault Password</translation>
    </message>
    <message>
        <location filename="../../src/passwords/backuppass.cpp" line="17"/>
        <source>Пароли хранилища в резервной копии зашифрованы другим паролем запуска программы.
Введите пароль, действовавший при создании копии</source>
        <translation>The vault passwords in the backup are encrypted with a different start-up password.
Enter the password that was in use when the backup was made</translation>
    </message>
    <message>
        <location filename="../../src/passwords/backuppass.cpp" line="19"/>
        <source>Пароли хранилища зашифрованы другим паролем запуска программы.
Введите пароль, под которым они были зашифрованы</source>
        <translation>The vault passwords are encrypted with a different start-up password.
Enter the password they were encrypted with</translation>
    </message>
    <message>
        <location filename="../../src/passwords/backuppass.cpp" line="27"/>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>BirthdayFilter</name>
    <message>
        <source>Ближайшие дни рождения</source>
        <translation>Upcoming birthdays</translation>
    </message>
    <message>
        <source>Дней рождения в ближайшие %1 дней не обнаружено!</source>
        <translation>No birthdays in the next %1 days!</translation>
    </message>
</context>
<context>
    <name>Birthdays</name>
    <message>
        <source>Сегодня день рождения: %1</source>
        <translation>Birthday today: %1</translation>
    </message>
    <message>
        <source>Завтра, %1, день рождения: %2</source>
        <translation>Tomorrow, %1, birthday: %2</translation>
    </message>
    <message>
        <source>День рождения: %1</source>
        <translation>Birthday: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n лет</source>
        <translation>
            <numerusform>%n year</numerusform>
            <numerusform>%n years</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Через %n дней, %1, день рождения: %2</source>
        <translation>
            <numerusform>In %n day, %1, birthday: %2</numerusform>
            <numerusform>In %n days, %1, birthday: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChangePass</name>
    <message>
        <location filename="../../src/passwords/changepass.cpp" line="18"/>
        <source>Смена пароля</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <location filename="../../src/passwords/changepass.cpp" line="30"/>
        <source>Старый пароль</source>
        <translation>Old password</translation>
    </message>
    <message>
        <location filename="../../src/passwords/changepass.cpp" line="31"/>
        <source>Новый пароль</source>
        <translation>New password</translation>
    </message>
    <message>
        <location filename="../../src/passwords/changepass.cpp" line="32"/>
        <source>Подтверждение пароля</source>
        <translation>Confirm password</translation>
    </message>
    <message>
        <location filename="../../src/passwords/changepass.cpp" line="34"/>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../../src/passwords/changepass.cpp" line="58"/>
        <source>Введён неверно старый пароль, попробуйте ввести правильно.</source>
        <translation>The old password is wrong, please try again.</translation>
    </message>
    <message>
        <location filename="../../src/passwords/changepass.cpp" line="62"/>
        <source>Подтверждение пароля не соответствует новому паролю, попробуйте ввести правильно.</source>
        <translation>The confirmation does not match the new password, please try again.</translation>
    </message>
    <message>
        <location filename="../../src/passwords/changepass.cpp" line="69"/>
        <source>Пароль успешно изменён.</source>
        <translation>The password has been changed.</translation>
    </message>
</context>
<context>
    <name>CrierPage</name>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="31"/>
        <source>типу оповещения</source>
        <translation>alert type</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="32"/>
        <source>дате</source>
        <translation>date</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="33"/>
        <source>времени</source>
        <translation>time</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="34"/>
        <source>содержанию</source>
        <translation>text</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="38"/>
        <source>Ririvira</source>
        <translation>Ririvira</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="45"/>
        <source> Тип </source>
        <translation> Type </translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="46"/>
        <source> Дата</source>
        <translation> Date</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="47"/>
        <source> Время</source>
        <translation> Time</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="48"/>
        <source> Содержание</source>
        <translation> Content</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="61"/>
        <source> Поиск сообщения </source>
        <translation> Find Message </translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="66"/>
        <source>Поиск сообщения</source>
        <translation>Find message</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="67"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="69"/>
        <location filename="../../src/crier/crierpage.cpp" line="94"/>
        <source>Скрыть панель поиска (Ctrl+F5)</source>
        <translation>Hide Search Panel (Ctrl+F5)</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="85"/>
        <source>Добавить сообщение (F1)</source>
        <translation>Add Message (F1)</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="86"/>
        <source>Редактировать сообщение (F2)</source>
        <translation>Edit Message (F2)</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="88"/>
        <source>Удалить сообщение (F3)</source>
        <translation>Delete Message (F3)</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="90"/>
        <source>Отбор сообщений на текущую дату (F10)</source>
        <translation>Messages for Today (F10)</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="92"/>
        <source>Поиск сообщения (F5)</source>
        <translation>Find Message (F5)</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="95"/>
        <source>Установить фильтрацию сообщений (F8)</source>
        <translation>Filter Messages (F8)</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="97"/>
        <source>Отменить все фильтры (Ctrl+F8)</source>
        <translation>Clear All Filters (Ctrl+F8)</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="100"/>
        <source>Передать во внешнюю программу для печати и просмотра (F7)</source>
        <translation>Send to an external program for printing and viewing (F7)</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="105"/>
        <source>Изменить запись (F2)</source>
        <translation>Edit Record (F2)</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="105"/>
        <source>Удалить запись (F3)</source>
        <translation>Delete Record (F3)</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="141"/>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="144"/>
        <source>Вы действительно хотите удалить выбранную запись?</source>
        <translation>Do you really want to delete the selected record?</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="151"/>
        <source>Запись успешно удалена.</source>
        <translation>The record has been deleted.</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="168"/>
        <source>Поиск записей</source>
        <translation>Searching records</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="198"/>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="227"/>
        <source>Записи упорядочены по </source>
        <translation>Records sorted by </translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="228"/>
        <source> и по убыванию</source>
        <translation>, descending</translation>
    </message>
    <message>
        <location filename="../../src/crier/crierpage.cpp" line="228"/>
        <source> и по возрастанию</source>
        <translation>, ascending</translation>
    </message>
</context>
<context>
    <name>CrierRules</name>
    <message>
        <location filename="../../src/crier/rules.cpp" line="25"/>
        <source>Сообщение на </source>
        <translation>Message for </translation>
    </message>
    <message>
        <location filename="../../src/crier/rules.cpp" line="27"/>
        <source>Ежедневное сообщение: </source>
        <translation>Daily message: </translation>
    </message>
    <message>
        <location filename="../../src/crier/rules.cpp" line="29"/>
        <source>Еженедельное сообщение, день недели - </source>
        <translation>Weekly message on </translation>
    </message>
    <message>
        <location filename="../../src/crier/rules.cpp" line="32"/>
        <source>Ежемесячное сообщение на </source>
        <translation>Monthly message on day </translation>
    </message>
    <message>
        <location filename="../../src/crier/rules.cpp" line="33"/>
        <source>-е число</source>
        <translation> of the month</translation>
    </message>
    <message>
        <location filename="../../src/crier/rules.cpp" line="35"/>
        <source>Ежегодное сообщение на </source>
        <translation>Yearly message on </translation>
    </message>
    <message>
        <location filename="../../src/crier/rules.cpp" line="36"/>
        <source>-е </source>
        <translation> </translation>
    </message>
</context>
<context>
    <name>CrierTyDay</name>
    <message>
        <location filename="../../src/crier/criertyday.cpp" line="31"/>
        <source>Тип </source>
        <translation>Type </translation>
    </message>
    <message>
        <location filename="../../src/crier/criertyday.cpp" line="32"/>
        <source> Время</source>
        <translation> Time</translation>
    </message>
    <message>
        <location filename="../../src/crier/criertyday.cpp" line="33"/>
        <source> Содержание</source>
        <translation> Content</translation>
    </message>
    <message>
        <location filename="../../src/crier/criertyday.cpp" line="57"/>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <location filename="../../src/crier/criertyday.cpp" line="59"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../src/crier/criertyday.cpp" line="98"/>
        <source>Записи на эту дату отсутствуют!</source>
        <translation>There are no records for this date!</translation>
    </message>
</context>
<context>
    <name>DataBase</name>
    <message>
        <location filename="../../src/store/database.cpp" line="89"/>
        <source>Нет набора данных %1</source>
        <translation>No dataset %1</translation>
    </message>
    <message>
        <location filename="../../src/store/database.cpp" line="121"/>
        <source>Файл базы данных не найден: %1</source>
        <translation>Database file not found: %1</translation>
    </message>
    <message>
        <location filename="../../src/store/database.cpp" line="130"/>
        <location filename="../../src/store/database.cpp" line="142"/>
        <source>Не удалось открыть базу данных %1: %2</source>
        <translation>Could not open the database %1: %2</translation>
    </message>
    <message>
        <location filename="../../src/store/database.cpp" line="309"/>
        <source>Нет соединения с базой данных.</source>
        <translation>No connection to the database.</translation>
    </message>
</context>
<context>
    <name>Dataset</name>
    <message>
        <location filename="../../src/store/dataset.cpp" line="290"/>
        <source>Нет соединения с базой данных.</source>
        <translation>No connection to the database.</translation>
    </message>
    <message>
        <location filename="../../src/store/dataset.cpp" line="492"/>
        <source>Набор данных %1: в запросе нет поля %2.</source>
        <translation>Dataset %1: the query has no field %2.</translation>
    </message>
</context>
<context>
    <name>DateBox</name>
    <message>
        <location filename="../../src/notebook/datebox.cpp" line="29"/>
        <source>Календарь</source>
        <translation>Calendar</translation>
    </message>
</context>
<context>
    <name>DbError</name>
    <message>
        <location filename="../../src/store/dberror.h" line="25"/>
        <location filename="../../src/store/dberror.h" line="27"/>
        <source>База данных занята другой программой, повторите действие позже</source>
        <translation>The database is in use by another program, please try again later</translation>
    </message>
    <message>
        <location filename="../../src/store/dberror.h" line="28"/>
        <source>Недостаточно места на диске</source>
        <translation>Not enough disk space</translation>
    </message>
    <message>
        <location filename="../../src/store/dberror.h" line="29"/>
        <source>Ошибка чтения или записи диска</source>
        <translation>Disk read or write error</translation>
    </message>
    <message>
        <location filename="../../src/store/dberror.h" line="31"/>
        <source>База данных открыта только для чтения</source>
        <translation>The database is open read-only</translation>
    </message>
    <message>
        <location filename="../../src/store/dberror.h" line="32"/>
        <source>Файл базы данных повреждён</source>
        <translation>The database file is damaged</translation>
    </message>
    <message>
        <location filename="../../src/store/dberror.h" line="33"/>
        <source>Файл не является базой данных</source>
        <translation>The file is not a database</translation>
    </message>
    <message>
        <location filename="../../src/store/dberror.h" line="34"/>
        <source>Не удалось открыть файл базы данных</source>
        <translation>Could not open the database file</translation>
    </message>
    <message>
        <location filename="../../src/store/dberror.h" line="35"/>
        <source>Слишком большое значение</source>
        <translation>Value too large</translation>
    </message>
    <message>
        <location filename="../../src/store/dberror.h" line="36"/>
        <source>Недостаточно памяти</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <location filename="../../src/store/dberror.h" line="37"/>
        <source>Действие прервано</source>
        <translation>The operation was interrupted</translation>
    </message>
</context>
<context>
    <name>Exchange</name>
    <message>
        <location filename="../../src/app/exchange.cpp" line="19"/>
        <source>Календарь iCalendar (*.ics)</source>
        <translation>iCalendar calendar (*.ics)</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="20"/>
        <source>vCard 4.0 (*.vcf)</source>
        <translation>vCard 4.0 (*.vcf)</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="21"/>
        <source>vCard 3.0, для старых телефонов (*.vcf)</source>
        <translation>vCard 3.0, for older phones (*.vcf)</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="29"/>
        <source>Обмен данными</source>
        <translation>Data Exchange</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="49"/>
        <source>Файл %1 уже существует. Заменить его?</source>
        <translation>The file %1 already exists. Replace it?</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="65"/>
        <source>Экспорт в iCalendar</source>
        <translation>Export to iCalendar</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="71"/>
        <source>Запись календаря...</source>
        <translation>Writing the calendar...</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="76"/>
        <source>Записи ежедневника и сообщения записаны в файл %1.</source>
        <translation>The notebook records and messages have been written to the file %1.</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="86"/>
        <source>Импорт из iCalendar</source>
        <translation>Import from iCalendar</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="91"/>
        <source>Чтение календаря...</source>
        <translation>Reading the calendar...</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="95"/>
        <source>Импорт завершён. Добавлено: %1; пропущено (не представимо в программе): %2; уже были в программе: %3.</source>
        <translation>Import finished. Added: %1; skipped (cannot be represented in the program): %2; already in the program: %3.</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="112"/>
        <source>Экспорт адресов в vCard</source>
        <translation>Export Addresses to vCard</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="119"/>
        <source>Запись карточек...</source>
        <translation>Writing the cards...</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="124"/>
        <source>Адреса с их контактами записаны в файл %1 (vCard %2).</source>
        <translation>The addresses with their contacts have been written to the file %1 (vCard %2).</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="134"/>
        <source>Импорт адресов из vCard</source>
        <translation>Import Addresses from vCard</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="135"/>
        <source>Карточки vCard (*.vcf *.vcard)</source>
        <translation>vCard cards (*.vcf *.vcard)</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="139"/>
        <source>Чтение карточек...</source>
        <translation>Reading the cards...</translation>
    </message>
    <message>
        <location filename="../../src/app/exchange.cpp" line="143"/>
        <source>Импорт завершён. Добавлено адресов: %1; уже были в программе: %2.</source>
        <translation>Import finished. Addresses added: %1; already in the program: %2.</translation>
    </message>
</context>
<context>
    <name>FilterCrier</name>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="28"/>
        <source>Отбор записей</source>
        <translation>Select Records</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="30"/>
        <source>Параметры отбора</source>
        <translation>Selection options</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="35"/>
        <source>Все сообщения</source>
        <translation>All messages</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="35"/>
        <source>На дату</source>
        <translation>For date</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="36"/>
        <source>Одноразовые</source>
        <translation>One-time</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="36"/>
        <source>Ежедневные</source>
        <translation>Daily</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="37"/>
        <source>Еженедельные</source>
        <translation>Weekly</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="37"/>
        <source>Ежемесячные</source>
        <translation>Monthly</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="38"/>
        <source>Ежегодные</source>
        <translation>Yearly</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="50"/>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="53"/>
        <source>День недели</source>
        <translation>Day of week</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="56"/>
        <source>Число месяца</source>
        <translation>Day of month</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="65"/>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="67"/>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="89"/>
        <source>Сообщения на </source>
        <translation>Messages for </translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="89"/>
        <source>-е </source>
        <translation> </translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="91"/>
        <source> года, </source>
        <translation>, </translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="104"/>
        <source>Все дни</source>
        <translation>All days</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="107"/>
        <source>Любое число</source>
        <translation>Any day</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="139"/>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="147"/>
        <source>Только одноразовые сообщения</source>
        <translation>One-time messages only</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="151"/>
        <source>Только ежедневные сообщения</source>
        <translation>Daily messages only</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="157"/>
        <source>Еженедельные сообщения, </source>
        <translation>Weekly messages, </translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="162"/>
        <source>Ежемесячные сообщения, Любое число</source>
        <translation>Monthly messages, any day</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="165"/>
        <source>Ежемесячные сообщения, </source>
        <translation>Monthly messages, day </translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="165"/>
        <source>-е число</source>
        <translation> of the month</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="170"/>
        <source>Только ежегодные сообщения</source>
        <translation>Yearly messages only</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="179"/>
        <source>Записи на эту дату отсутствуют!</source>
        <translation>There are no records for this date!</translation>
    </message>
    <message>
        <location filename="../../src/crier/filtercrier.cpp" line="179"/>
        <source>Записи этого типа отсутствуют.</source>
        <translation>There are no records of this type.</translation>
    </message>
</context>
<context>
    <name>FilterRecs</name>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="25"/>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="38"/>
        <source>Отбор записей</source>
        <translation>Select Records</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="44"/>
        <location filename="../../src/notebook/filterrecs.cpp" line="191"/>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="45"/>
        <source>Опция выбора  для просмотра всех записей блокнота</source>
        <translation>Option to view all notebook records</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="46"/>
        <location filename="../../src/notebook/filterrecs.cpp" line="102"/>
        <source>На дату</source>
        <translation>For date</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="47"/>
        <source>Опция выбора записей на указанную дату</source>
        <translation>Option to select records for the given date</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="48"/>
        <source>В период</source>
        <translation>In period</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="49"/>
        <source>Опция выбора просмотра записей в интервале дат</source>
        <translation>Option to view records within a date range</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="50"/>
        <location filename="../../src/notebook/filterrecs.cpp" line="105"/>
        <source>По группе</source>
        <translation>By group</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="51"/>
        <source>Опция выбора просмотра записей по их содержанию</source>
        <translation>Option to view records by their content</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="52"/>
        <location filename="../../src/notebook/filterrecs.cpp" line="106"/>
        <source>По выполнению</source>
        <translation>By completion</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="53"/>
        <source>Просроченые</source>
        <translation>Overdue</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="54"/>
        <source>Важные</source>
        <translation>Important</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="56"/>
        <source> Параметры отбора </source>
        <translation> Selection Options </translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="83"/>
        <source>с</source>
        <translation>from</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="85"/>
        <source>по</source>
        <translation>to</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="97"/>
        <location filename="../../src/notebook/filterrecs.cpp" line="220"/>
        <source>Выполнено</source>
        <translation>Done</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="97"/>
        <source>Не выполнено</source>
        <translation>Not done</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="103"/>
        <source>В период с</source>
        <translation>In period from</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="104"/>
        <source>В период по</source>
        <translation>In period to</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="108"/>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="110"/>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="174"/>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="175"/>
        <source>«%1» — недопустимая дата!</source>
        <translation>“%1” is not a valid date!</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="197"/>
        <source>Записи отобраны на дату: </source>
        <translation>Records selected for date: </translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="198"/>
        <source>Записи на эту дату отсутствуют!</source>
        <translation>There are no records for this date!</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="205"/>
        <source>Записи отфильтрованы в период с </source>
        <translation>Records filtered for the period from </translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="205"/>
        <source> по </source>
        <translation> to </translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="206"/>
        <source>Записи в указанный период  отсутствуют!</source>
        <translation>There are no records in the given period!</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="213"/>
        <source>Записи отобраны по группе: </source>
        <translation>Records filtered by group: </translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="214"/>
        <source>Записей, принадлежащих группе &quot;</source>
        <translation>No records of the group &quot;</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="214"/>
        <source>&quot;, не обнаружено!</source>
        <translation>&quot; were found!</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="221"/>
        <source>Записи отфильтрованы по контролю выполнения: </source>
        <translation>Records filtered by completion: </translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="227"/>
        <source>Записи отобраны по контролю выполнения: Просроченные</source>
        <translation>Records selected by completion: Overdue</translation>
    </message>
    <message>
        <location filename="../../src/notebook/filterrecs.cpp" line="232"/>
        <source>Отобраны записи помеченные важными </source>
        <translation>Records marked as important </translation>
    </message>
</context>
<context>
    <name>FilterTel</name>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="25"/>
        <source>Отбор записей</source>
        <translation>Select Records</translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="30"/>
        <location filename="../../src/addresses/filtertel.cpp" line="115"/>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="30"/>
        <source>По наименованию</source>
        <translation>By name</translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="31"/>
        <source>По описанию</source>
        <translation>By description</translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="31"/>
        <source>По группе</source>
        <translation>By group</translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="32"/>
        <source>По полу</source>
        <translation>By sex</translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="33"/>
        <source>Параметры отбора</source>
        <translation>Selection options</translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="59"/>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="61"/>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="121"/>
        <source>Записи Название или Ф.И.О которых начинается с: </source>
        <translation>Records whose name starts with: </translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="122"/>
        <source>Записей, название или Ф.И.О  которых начинается на комбинацию </source>
        <translation>No records whose name starts with </translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="128"/>
        <source>Записи описания, которых начинается с: </source>
        <translation>Records whose description starts with: </translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="129"/>
        <source>Записей, описание которых начинается на комбинацию </source>
        <translation>No records whose description starts with </translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="136"/>
        <source>Записи по группе: </source>
        <translation>Records of the group: </translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="137"/>
        <source>Записей, принадлежащих группе </source>
        <translation>No records of the group </translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="143"/>
        <source>Записи по полу: </source>
        <translation>Records by sex: </translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="144"/>
        <source>Записей, пол которых указан как </source>
        <translation>No records whose sex is </translation>
    </message>
    <message>
        <location filename="../../src/addresses/filtertel.cpp" line="150"/>
        <source>&quot;, не обнаружено!</source>
        <translation>&quot; were found!</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <location filename="../../src/links/folderdialog.cpp" line="21"/>
        <source>Название закладки </source>
        <translation>Bookmark name </translation>
    </message>
    <message>
        <location filename="../../src/links/folderdialog.cpp" line="26"/>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../../src/links/folderdialog.cpp" line="28"/>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../src/links/folderdialog.cpp" line="51"/>
        <source>Добавление записи</source>
        <translation>Add Record</translation>
    </message>
    <message>
        <location filename="../../src/links/folderdialog.cpp" line="51"/>
        <source>Редактирование записи</source>
        <translation>Edit Record</translation>
    </message>
    <message>
        <location filename="../../src/links/folderdialog.cpp" line="55"/>
        <source>Запись успешно добавлена.</source>
        <translation>The record has been added.</translation>
    </message>
    <message>
        <location filename="../../src/links/folderdialog.cpp" line="58"/>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
    <message>
        <location filename="../../src/links/folderdialog.cpp" line="74"/>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
    <message>
        <location filename="../../src/links/folderdialog.cpp" line="91"/>
        <source>Записи отобраны по закладке: </source>
        <translation>Records selected by bookmark: </translation>
    </message>
</context>
<context>
    <name>FolderLinksPage</name>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="23"/>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="24"/>
        <source>Записи отобраны по закладке: </source>
        <translation>Records selected by bookmark: </translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="44"/>
        <source> Закладки</source>
        <translation> Bookmarks</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="46"/>
        <source> Ссылки</source>
        <translation> Links</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="80"/>
        <source>Добавить закладку (F1)</source>
        <translation>Add Bookmark (F1)</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="82"/>
        <location filename="../../src/links/linkspage.cpp" line="106"/>
        <source>Редактировать закладку (F2)</source>
        <translation>Edit Bookmark (F2)</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="84"/>
        <location filename="../../src/links/linkspage.cpp" line="106"/>
        <source>Удалить закладку (F3)</source>
        <translation>Delete Bookmark (F3)</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="86"/>
        <location filename="../../src/links/linkspage.cpp" line="107"/>
        <source>Добавить ссылку (Ctrl+F1)</source>
        <translation>Add Link (Ctrl+F1)</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="86"/>
        <source>Добавить ссылку(Ctrl+F1)</source>
        <translation>Add Link(Ctrl+F1)</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="89"/>
        <source>Редактировать ссылку (Ctrl+F2)</source>
        <translation>Edit Link (Ctrl+F2)</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="89"/>
        <source>Редактировать ссылку (Ctrl+2)</source>
        <translation>Edit Link (Ctrl+2)</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="92"/>
        <source>Удалить ссылку (CTRL+F3)</source>
        <translation>Delete Link (CTRL+F3)</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="92"/>
        <location filename="../../src/links/linkspage.cpp" line="110"/>
        <source>Удалить ссылку (Ctrl+F3)</source>
        <translation>Delete Link (Ctrl+F3)</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="95"/>
        <location filename="../../src/links/linkspage.cpp" line="111"/>
        <source>Перейти по ссылке (Ctrl+Enter)</source>
        <translation>Follow Link (Ctrl+Enter)</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="96"/>
        <source>Открыть документ \Запустить программу (Ctrl+Enter)</source>
        <translation>Open Document / Run Program (Ctrl+Enter)</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="109"/>
        <source>Изменить ссылку (Ctrl+F2)</source>
        <translation>Edit Link (Ctrl+F2)</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="112"/>
        <source>Открыть документ\Запустить программу (Ctrl+Enter)</source>
        <translation>Open Document/Run Program (Ctrl+Enter)</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="161"/>
        <source>%1
Файл не найден</source>
        <translation>%1
File not found</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="215"/>
        <source>Вы действительно хотите удалить выбранную закладку и все связанные с нею ссылки?</source>
        <translation>Do you really want to delete the selected bookmark and all its links?</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="233"/>
        <location filename="../../src/links/linkspage.cpp" line="273"/>
        <source>Запись успешно удалена.</source>
        <translation>The record has been deleted.</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="234"/>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="241"/>
        <source>Список закладок пуст! Для создания ссылки необходимо создать закладку которой будет принадлежать создаваемая ссылка. </source>
        <translation>The bookmark list is empty! To create a link, first create the bookmark the new link will belong to. </translation>
    </message>
    <message>
        <location filename="../../src/links/linkspage.cpp" line="264"/>
        <source>Вы действительно хотите удалить выбранную запись?</source>
        <translation>Do you really want to delete the selected record?</translation>
    </message>
</context>
<context>
    <name>GetPassword</name>
    <message>
        <location filename="../../src/backup/getpassword.cpp" line="12"/>
        <source>Ввод пароля</source>
        <translation>Enter Password</translation>
    </message>
    <message>
        <location filename="../../src/backup/getpassword.cpp" line="14"/>
        <source>Данная резервная копия защишена паролем, введите пароль:</source>
        <translation>This backup is protected with a password, enter the password:</translation>
    </message>
    <message>
        <location filename="../../src/backup/getpassword.cpp" line="19"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <location filename="../../src/app/helpwindow.cpp" line="15"/>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../../src/app/helpwindow.cpp" line="19"/>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
</context>
<context>
    <name>ICal</name>
    <message>
        <location filename="../../src/interchange/ical.cpp" line="88"/>
        <source>Не удалось открыть файл %1: %2</source>
        <translation>Could not open the file %1: %2</translation>
    </message>
    <message>
        <location filename="../../src/interchange/ical.cpp" line="90"/>
        <source>Файл %1 слишком велик для импорта.</source>
        <translation>The file %1 is too large to import.</translation>
    </message>
    <message>
        <location filename="../../src/interchange/ical.cpp" line="166"/>
        <source>в строке нулевой байт</source>
        <translation>null byte in the line</translation>
    </message>
    <message>
        <location filename="../../src/interchange/ical.cpp" line="177"/>
        <source>строка не является свойством iCalendar</source>
        <translation>the line is not an iCalendar property</translation>
    </message>
    <message>
        <location filename="../../src/interchange/ical.cpp" line="184"/>
        <source>второй календарь в одном файле</source>
        <translation>a second calendar in the same file</translation>
    </message>
    <message>
        <location filename="../../src/interchange/ical.cpp" line="185"/>
        <source>файл не начинается с BEGIN:VCALENDAR</source>
        <translation>the file does not begin with BEGIN:VCALENDAR</translation>
    </message>
    <message>
        <location filename="../../src/interchange/ical.cpp" line="193"/>
        <source>«%1» не закрывает открытый раздел</source>
        <translation>“%1” does not close the open section</translation>
    </message>
    <message>
        <location filename="../../src/interchange/ical.cpp" line="205"/>
        <source>свойство вне раздела BEGIN:VCALENDAR</source>
        <translation>property outside the BEGIN:VCALENDAR section</translation>
    </message>
    <message>
        <location filename="../../src/interchange/ical.cpp" line="211"/>
        <source>раздел %1 не закрыт</source>
        <translation>section %1 is not closed</translation>
    </message>
    <message>
        <location filename="../../src/interchange/ical.cpp" line="212"/>
        <source>в файле нет календаря</source>
        <translation>the file contains no calendar</translation>
    </message>
    <message>
        <location filename="../../src/interchange/ical.cpp" line="375"/>
        <location filename="../../src/interchange/ical.cpp" line="381"/>
        <location filename="../../src/interchange/ical.cpp" line="516"/>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <location filename="../../src/interchange/ical.cpp" line="528"/>
        <source>Файл %1 не является календарём iCalendar: строка %2, %3. Ничего не изменено.</source>
        <translation>The file %1 is not an iCalendar calendar: line %2, %3. Nothing has been changed.</translation>
    </message>
</context>
<context>
    <name>InfoPage</name>
    <message>
        <location filename="../../src/app/infopage.cpp" line="19"/>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../../src/app/infopage.cpp" line="27"/>
        <source>Русская редакция</source>
        <translation>English Edition</translation>
    </message>
    <message>
        <location filename="../../src/app/infopage.cpp" line="31"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../src/app/infopage.cpp" line="58"/>
        <source>Quillmere 7 Про</source>
        <translation>Quillmere 7 Pro</translation>
    </message>
</context>
<context>
    <name>InputPass</name>
    <message>
        <location filename="../../src/passwords/inputpass.cpp" line="15"/>
        <source>Ввод пароля</source>
        <translation>Enter Password</translation>
    </message>
    <message>
        <location filename="../../src/passwords/inputpass.cpp" line="17"/>
        <source>Введите пароль</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <location filename="../../src/passwords/inputpass.cpp" line="22"/>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../../src/passwords/inputpass.cpp" line="40"/>
        <source>Неверный пароль! Попробуйте ввести правильно.</source>
        <translation>Wrong password! Please try again.</translation>
    </message>
</context>
<context>
    <name>Installer</name>
    <message>
        <location filename="../../src/store/installer.cpp" line="21"/>
        <source>Не найден ресурс %1</source>
        <translation>Resource not found: %1</translation>
    </message>
    <message>
        <location filename="../../src/store/installer.cpp" line="37"/>
        <source>Файл %1 уже существует</source>
        <translation>The file %1 already exists</translation>
    </message>
    <message>
        <location filename="../../src/store/installer.cpp" line="67"/>
        <location filename="../../src/store/installer.cpp" line="102"/>
        <source>Не удалось записать %1</source>
        <translation>Could not write %1</translation>
    </message>
    <message>
        <location filename="../../src/store/installer.cpp" line="110"/>
        <source>Не удалось создать папку данных %1</source>
        <translation>Could not create the data folder %1</translation>
    </message>
</context>
<context>
    <name>KindDialog</name>
    <message>
        <location filename="../../src/addresses/kinddialog.cpp" line="10"/>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <location filename="../../src/addresses/kinddialog.cpp" line="23"/>
        <source>Редактирование групп адресов</source>
        <translation>Edit Address Groups</translation>
    </message>
    <message>
        <location filename="../../src/addresses/kinddialog.cpp" line="24"/>
        <source>Наименование группы</source>
        <translation>Group name</translation>
    </message>
    <message>
        <location filename="../../src/addresses/kinddialog.cpp" line="44"/>
        <source>Редактирование вида контактов</source>
        <translation>Edit Contact Kinds</translation>
    </message>
    <message>
        <location filename="../../src/addresses/kinddialog.cpp" line="45"/>
        <source>Наименование контакта</source>
        <translation>Contact name</translation>
    </message>
    <message>
        <location filename="../../src/addresses/kinddialog.cpp" line="51"/>
        <source>Невозможно удалить указанный вид, так как он содержит связанные с ним записи контактов в адресной книге. Необходимо сначала удалить эти контакты или переопределить их тип.</source>
        <translation>The kind cannot be deleted because contacts in the address book use it. First delete these contacts or change their kind.</translation>
    </message>
</context>
<context>
    <name>LazyLibrary</name>
    <message>
        <location filename="../../src/backup/ziplib.cpp" line="9"/>
        <source>библиотеку архивов zip</source>
        <translation>the zip archive library</translation>
    </message>
    <message>
        <location filename="../../src/interchange/icallib.cpp" line="9"/>
        <source>библиотеку календарей iCalendar</source>
        <translation>the iCalendar calendar library</translation>
    </message>
    <message>
        <location filename="../../src/platform/lazylibrary.cpp" line="19"/>
        <source>Не удалось загрузить %1 (%2): %3</source>
        <translation>Could not load %1 (%2): %3</translation>
    </message>
    <message>
        <location filename="../../src/platform/lazylibrary.cpp" line="21"/>
        <source>нет сведений</source>
        <translation>no details</translation>
    </message>
</context>
<context>
    <name>LinkDialog</name>
    <message>
        <location filename="../../src/links/linkdialog.cpp" line="31"/>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../../src/links/linkdialog.cpp" line="33"/>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../src/links/linkdialog.cpp" line="52"/>
        <source>Добавление записи</source>
        <translation>Add Record</translation>
    </message>
    <message>
        <location filename="../../src/links/linkdialog.cpp" line="52"/>
        <source>Редактирование записи</source>
        <translation>Edit Record</translation>
    </message>
    <message>
        <location filename="../../src/links/linkdialog.cpp" line="59"/>
        <source>Запись успешно добавлена.</source>
        <translation>The record has been added.</translation>
    </message>
    <message>
        <location filename="../../src/links/linkdialog.cpp" line="64"/>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
    <message>
        <location filename="../../src/links/linkdialog.cpp" line="81"/>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
</context>
<context>
    <name>Logoform</name>
    <message>
        <location filename="../../src/store/logoform.cpp" line="15"/>
        <source>Загрузка программы</source>
        <translation>Loading</translation>
    </message>
    <message>
        <location filename="../../src/store/logoform.cpp" line="80"/>
        <source>Quillmere 7 Про</source>
        <translation>Quillmere 7 Pro</translation>
    </message>
    <message>
        <location filename="../../src/store/logoform.cpp" line="84"/>
        <source>Русская редакция</source>
        <translation>English Edition</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="50"/>
        <source>Не удалось открыть страницу: на компьютере не выбран обозреватель Интернета.</source>
        <translation>Could not open the page: no web browser is set on this computer.</translation>
    </message>
    <message>
        <location filename="../../src/ui/page.cpp" line="25"/>
        <source>Ежедневник</source>
        <translation>Notebook</translation>
    </message>
    <message>
        <location filename="../../src/ui/page.cpp" line="30"/>
        <location filename="../../src/app/mainwindow.cpp" line="566"/>
        <source>Адреса и Контакты</source>
        <translation>Addresses and Contacts</translation>
    </message>
    <message>
        <location filename="../../src/ui/page.cpp" line="35"/>
        <location filename="../../src/app/mainwindow.cpp" line="566"/>
        <source>Ririvira</source>
        <translation>Ririvira</translation>
    </message>
    <message>
        <location filename="../../src/ui/page.cpp" line="40"/>
        <location filename="../../src/app/mainwindow.cpp" line="567"/>
        <source>Ссылки Интернета</source>
        <translation>Internet Links</translation>
    </message>
    <message>
        <location filename="../../src/ui/page.cpp" line="45"/>
        <location filename="../../src/app/mainwindow.cpp" line="567"/>
        <source>Программы и Документы</source>
        <translation>Programs and Documents</translation>
    </message>
    <message>
        <location filename="../../src/ui/page.cpp" line="50"/>
        <location filename="../../src/app/mainwindow.cpp" line="567"/>
        <source>Пароли</source>
        <translation>Passwords</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="147"/>
        <source>Компонент:</source>
        <translation>Component:</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="148"/>
        <source>Статус:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="175"/>
        <location filename="../../src/app/mainwindow.cpp" line="563"/>
        <source>Quillmere 7 Про</source>
        <translation>Quillmere 7 Pro</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="459"/>
        <source>З&amp;адачи</source>
        <translation>&amp;Tasks</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="460"/>
        <source>Е&amp;жедневник (Alt+л)</source>
        <translation>&amp;Notebook (Alt+N)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="461"/>
        <source>А&amp;дреса и Контакты (Alt+д)</source>
        <translation>&amp;Addresses and Contacts (Alt+A)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="462"/>
        <source>Гла&amp;шатай (Alt+ш)</source>
        <translation>&amp;Ririvira (Alt+R)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="463"/>
        <source>С&amp;сылки Интернета  (Alt+c)</source>
        <translation>Internet &amp;Links (Alt+L)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="464"/>
        <source>П&amp;рограммы и Документы (Alt+р)</source>
        <translation>&amp;Programs and Documents (Alt+P)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="465"/>
        <source>Парол&amp;и (Alt+и)</source>
        <translation>Pass&amp;words (Alt+W)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="467"/>
        <source>Выход из программы (Alt+F4)</source>
        <translation>Exit (Alt+F4)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="469"/>
        <source>Инстр&amp;ументы</source>
        <translation>T&amp;ools</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="470"/>
        <source>Р&amp;езервное копирование (Alt+e)</source>
        <translation>&amp;Backup (Alt+B)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="474"/>
        <source>В&amp;осстановление данных (Alt+o)</source>
        <translation>&amp;Restore Data (Alt+R)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="481"/>
        <source>Оп&amp;тимизация базы данных (Alt+т)</source>
        <translation>&amp;Optimize Database (Alt+O)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="487"/>
        <source>Смена парол&amp;я  (Alt+я)</source>
        <translation>Change Pass&amp;word (Alt+W)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="491"/>
        <source>Настро&amp;йки программы (Alt+й)</source>
        <translation>Program &amp;Settings (Alt+S)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="493"/>
        <source>Экспорт в iCalendar...</source>
        <translation>Export to iCalendar...</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="494"/>
        <source>Импорт из iCalendar...</source>
        <translation>Import from iCalendar...</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="498"/>
        <source>Экспорт адресов в vCard...</source>
        <translation>Export Addresses to vCard...</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="499"/>
        <source>Импорт адресов из vCard...</source>
        <translation>Import Addresses from vCard...</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="504"/>
        <source>&amp;Дополнительно</source>
        <translation>&amp;Extras</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="505"/>
        <source>Написать письмо</source>
        <translation>Write Email</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="508"/>
        <source>Не удалось открыть программу для писем: на компьютере не выбрана почтовая программа.</source>
        <translation>Could not open an email program: no email program is set on this computer.</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="517"/>
        <source>Не удалось запустить программу «%1».</source>
        <translation>Could not start the program “%1”.</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="520"/>
        <source>Калькулятор</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="522"/>
        <source>Калькулятор не найден на этом компьютере.</source>
        <translation>No calculator found on this computer.</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="523"/>
        <source>Текстовый редактор &quot;Блокнот&quot;</source>
        <translation>Text Editor &quot;Notepad&quot;</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="525"/>
        <source>Текстовый редактор не найден на этом компьютере.</source>
        <translation>No text editor found on this computer.</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="526"/>
        <source>Графический редактор &quot;Paint&quot;</source>
        <translation>Graphics Editor &quot;Paint&quot;</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="528"/>
        <source>Графический редактор не найден на этом компьютере.</source>
        <translation>No graphics editor found on this computer.</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="530"/>
        <source>Помо&amp;щь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="531"/>
        <source>О про&amp;грамме (Alt+г)</source>
        <translation>&amp;About (Alt+A)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="535"/>
        <source>&amp;Помощь (Alt+П)</source>
        <translation>&amp;Help (Alt+H)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="536"/>
        <source>Домашняя страни&amp;ца (Alt+ц)</source>
        <translation>Home &amp;Page (Alt+P)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="537"/>
        <source>Форум поддержки (Alt+б)</source>
        <translation>Support &amp;Forum (Alt+F)</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="566"/>
        <source>Блокнот</source>
        <translation>Notebook</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="571"/>
        <source>Сообщения на сегодня</source>
        <translation>Today&apos;s Messages</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="573"/>
        <source>Настройки программы</source>
        <translation>Program Settings</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="574"/>
        <source>Домашняя страница</source>
        <translation>Home Page</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="576"/>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="581"/>
        <source>Выход из программы</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="746"/>
        <source>В блокноте есть записи на текущую дату. Открыть блокнот с группировкой записей на сегодняшнюю дату?</source>
        <translation>The notebook has records for today. Open the notebook with today&apos;s records?</translation>
    </message>
</context>
<context>
    <name>Msg</name>
    <message>
        <location filename="../../src/platform/messagebox.cpp" line="10"/>
        <source>Ошибочное действие</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../../src/platform/messagebox.cpp" line="11"/>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../../src/platform/messagebox.cpp" line="12"/>
        <source>Подтверждение</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <location filename="../../src/platform/messagebox.cpp" line="13"/>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location filename="../../src/platform/messagebox.cpp" line="43"/>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location filename="../../src/platform/messagebox.cpp" line="44"/>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <location filename="../../src/platform/messagebox.cpp" line="49"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>NameListDialog</name>
    <message>
        <location filename="../../src/ui/namelistdialog.cpp" line="150"/>
        <source>Это название нельзя редактировать, так как это служебная группа, объединяющая записи не входящие ни в одну группу.</source>
        <translation>This name cannot be edited: it is a service group that holds the records belonging to no other group.</translation>
    </message>
    <message>
        <location filename="../../src/ui/namelistdialog.cpp" line="152"/>
        <source>Это название нельзя удалять, так как это служебная группа, объединяющая все записи не входящие ни в одну группу.</source>
        <translation>This name cannot be deleted: it is a service group that holds all records belonging to no other group.</translation>
    </message>
    <message>
        <location filename="../../src/ui/namelistdialog.cpp" line="155"/>
        <source>Невозможно удалить указанную группу, так как она содержит связанные с нею записи . Необходимо сначала удалить эти записи или переместить их в другую группу.</source>
        <translation>The group cannot be deleted because it contains records. First delete these records or move them to another group.</translation>
    </message>
    <message>
        <location filename="../../src/ui/namelistdialog.h" line="37"/>
        <source>Добавить группу</source>
        <translation>Add Group</translation>
    </message>
    <message>
        <location filename="../../src/ui/namelistdialog.h" line="38"/>
        <source>Удалить группу</source>
        <translation>Delete Group</translation>
    </message>
    <message>
        <location filename="../../src/ui/namelistdialog.h" line="39"/>
        <source>Редактировать наименование группы</source>
        <translation>Rename Group</translation>
    </message>
    <message>
        <location filename="../../src/ui/namelistdialog.h" line="40"/>
        <source>Сохранить изменения</source>
        <translation>Save Changes</translation>
    </message>
    <message>
        <location filename="../../src/ui/namelistdialog.cpp" line="325"/>
        <source>Запись успешно сохранена.</source>
        <translation>The record has been saved.</translation>
    </message>
    <message>
        <location filename="../../src/ui/namelistdialog.cpp" line="346"/>
        <source>Вы действительно хотите удалить выбранную запись?</source>
        <translation>Do you really want to delete the selected record?</translation>
    </message>
    <message>
        <location filename="../../src/ui/namelistdialog.cpp" line="353"/>
        <source>Запись успешно удалена.</source>
        <translation>The record has been deleted.</translation>
    </message>
    <message>
        <location filename="../../src/ui/namelistdialog.h" line="32"/>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <location filename="../../src/ui/namelistdialog.h" line="33"/>
        <source>Удалить  </source>
        <translation>Delete  </translation>
    </message>
    <message>
        <location filename="../../src/ui/namelistdialog.h" line="34"/>
        <source>Изменить</source>
        <translation>Change</translation>
    </message>
    <message>
        <location filename="../../src/ui/namelistdialog.h" line="35"/>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../../src/ui/namelistdialog.h" line="36"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>Names</name>
    <message>
        <location filename="../../src/store/names.cpp" line="30"/>
        <location filename="../../src/store/names.cpp" line="39"/>
        <source>Воскресенье</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="30"/>
        <location filename="../../src/store/names.cpp" line="39"/>
        <source>Понедельник</source>
        <translation>Monday</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="31"/>
        <location filename="../../src/store/names.cpp" line="40"/>
        <source>Вторник</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="40"/>
        <source>Среду</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="32"/>
        <location filename="../../src/store/names.cpp" line="41"/>
        <source>Четверг</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="13"/>
        <source>Не контролируется</source>
        <translation>Not controlled</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="13"/>
        <source>В работе</source>
        <translation>In progress</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="14"/>
        <source>Выполнено</source>
        <translation>Done</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="14"/>
        <source>Просрочено</source>
        <translation>Overdue</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="15"/>
        <source>Одноразовое</source>
        <translation>One-time</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="15"/>
        <source>Ежедневное</source>
        <translation>Daily</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="16"/>
        <source>Еженедельное</source>
        <translation>Weekly</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="16"/>
        <source>Ежемесячное</source>
        <translation>Monthly</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="17"/>
        <source>Ежегодное</source>
        <translation>Yearly</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="17"/>
        <source>Без группы</source>
        <translation>No group</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="18"/>
        <source>Отсутствует</source>
        <translation>None</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="18"/>
        <source>Телефон</source>
        <translation>Phone</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="19"/>
        <source>Мобильный</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="19"/>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="20"/>
        <source>Почтовый адрес</source>
        <translation>Postal Address</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="20"/>
        <source>Сайт</source>
        <translation>Website</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="31"/>
        <source>Среда</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="32"/>
        <source>Пятница</source>
        <translation>Friday</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="33"/>
        <source>Суббота</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="41"/>
        <source>Пятницу</source>
        <translation>Friday</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="42"/>
        <source>Субботу</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="47"/>
        <source>Января</source>
        <translation>January</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="47"/>
        <source>Февраля</source>
        <translation>February</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="48"/>
        <source>Марта</source>
        <translation>March</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="48"/>
        <source>Апреля</source>
        <translation>April</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="49"/>
        <source>Мая</source>
        <translation>May</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="49"/>
        <source>Июня</source>
        <translation>June</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="50"/>
        <source>Июля</source>
        <translation>July</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="50"/>
        <source>Августа</source>
        <translation>August</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="51"/>
        <source>Сентября</source>
        <translation>September</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="51"/>
        <source>Октября</source>
        <translation>October</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="52"/>
        <source>Ноября</source>
        <translation>November</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="52"/>
        <source>Декабря</source>
        <translation>December</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="57"/>
        <source>Не требуется</source>
        <translation>Not specified</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="57"/>
        <source>Мужчина</source>
        <translation>Male</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="58"/>
        <source>Женщина</source>
        <translation>Female</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="98"/>
        <source>%1-го числа</source>
        <translation>Day %1</translation>
    </message>
    <message>
        <location filename="../../src/store/names.cpp" line="100"/>
        <source>%1-е %2</source>
        <translation>%2 %1</translation>
    </message>
</context>
<context>
    <name>NotebookPage</name>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="33"/>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="63"/>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="64"/>
        <source> Дата</source>
        <translation> Date</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="65"/>
        <source> Время</source>
        <translation> Time</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="66"/>
        <source> Контроль</source>
        <translation> Status</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="67"/>
        <source> Содержание записи</source>
        <translation> Record Text</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="98"/>
        <source>Календарь</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="128"/>
        <source>Редактор групп записей (F6)</source>
        <translation>Record Group Editor (F6)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="130"/>
        <source>Добавить запись (F1)</source>
        <translation>Add Record (F1)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="131"/>
        <source>Редактировать запись (F2)</source>
        <translation>Edit Record (F2)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="133"/>
        <location filename="../../src/notebook/notebookpage.cpp" line="164"/>
        <source>Удалить запись (F3)</source>
        <translation>Delete Record (F3)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="135"/>
        <source>Пометить запись как выполненную (F4)</source>
        <translation>Mark Record as Done (F4)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="138"/>
        <source>Поиск записи (F5)</source>
        <translation>Find Record (F5)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="139"/>
        <source>Установить фильтрацию записей (F8)</source>
        <translation>Filter Records (F8)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="141"/>
        <source>Отменить все фильтры (Ctrl+F8)</source>
        <translation>Clear All Filters (Ctrl+F8)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="143"/>
        <source>Фильтр по активной группе (F9)</source>
        <translation>Filter by Active Group (F9)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="145"/>
        <source>Отбор записей на текущую дату (F10)</source>
        <translation>Records for Today (F10)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="147"/>
        <source>Отобрать просроченные записи (F11)</source>
        <translation>Overdue Records (F11)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="149"/>
        <source>Отобрать важные записи (Ctrl+F11)</source>
        <translation>Important Records (Ctrl+F11)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="152"/>
        <source>Передать во внешнюю программу для печати и просмотра (F7)</source>
        <translation>Send to an external program for printing and viewing (F7)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="157"/>
        <source>Календарь (Ctrl+F9)</source>
        <translation>Calendar (Ctrl+F9)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="159"/>
        <source>Передать  в глашатай</source>
        <translation>Send to Ririvira</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="161"/>
        <source>Скрыть панель поиска (Ctrl+F5)</source>
        <translation>Hide Search Panel (Ctrl+F5)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="164"/>
        <source>Изменить запись (F2)</source>
        <translation>Edit Record (F2)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="165"/>
        <source>Пометить выполненной (F4)</source>
        <translation>Mark as Done (F4)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="166"/>
        <source>Фильтр по группе записи (F9)</source>
        <translation>Filter by Record Group (F9)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="167"/>
        <source>Передать в Ririvira (Ctrl+F10)</source>
        <translation>Send to Ririvira (Ctrl+F10)</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="175"/>
        <source> Поиск записи по содержанию </source>
        <translation> Search Records by Text </translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="329"/>
        <source>Записи отобраны на текущую дату</source>
        <translation>Records selected for today</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="376"/>
        <source>Вы действительно хотите удалить выбранную запись?</source>
        <translation>Do you really want to delete the selected record?</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="385"/>
        <source>Запись успешно удалена.</source>
        <translation>The record has been deleted.</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="395"/>
        <source>Запись уже помечена как выполненная! </source>
        <translation>The record is already marked as done! </translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="398"/>
        <source>Вы действительно хотите выбранную запись пометить как выполненную?</source>
        <translation>Do you really want to mark the selected record as done?</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="404"/>
        <source>Запись успешно помечена как выполненная.</source>
        <translation>The record has been marked as done.</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="443"/>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="452"/>
        <source>Записи отобраны по группе: </source>
        <translation>Records filtered by group: </translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="466"/>
        <source>Записи отобраны на дату: </source>
        <translation>Records selected for date: </translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="475"/>
        <source>Записи на эту дату отсутствуют!</source>
        <translation>There are no records for this date!</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="483"/>
        <source>Записи на дату </source>
        <translation>There are no records for </translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="484"/>
        <source> отсутствуют. Создать новую запись на эту дату?</source>
        <translation>. Create a new record for this date?</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="493"/>
        <source>Записи отобраны по контролю выполнения: Просроченные</source>
        <translation>Records selected by completion: Overdue</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="503"/>
        <source>Отобраны записи помеченные важными </source>
        <translation>Records marked as important </translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="514"/>
        <source>Записи упорядочены по группе</source>
        <translation>Records sorted by group</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="515"/>
        <source>Записи упорядочены по дате</source>
        <translation>Records sorted by date</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="516"/>
        <source>Записи упорядочены по времени</source>
        <translation>Records sorted by time</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="517"/>
        <source>Записи упорядочены по состоянию контроля выполнения</source>
        <translation>Records sorted by completion status</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="518"/>
        <source>Записи упорядочены по содержанию</source>
        <translation>Records sorted by text</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="540"/>
        <source> и по убыванию</source>
        <translation>, descending</translation>
    </message>
    <message>
        <location filename="../../src/notebook/notebookpage.cpp" line="540"/>
        <source> и по возрастанию</source>
        <translation>, ascending</translation>
    </message>
</context>
<context>
    <name>OldImport</name>
    <message>
        <location filename="../../src/backup/oldimport.cpp" line="28"/>
        <source>Таблица %1 прежней версии, запись %2: %3. Данные программы остались без изменений.</source>
        <translation>Table %1 of the earlier version, record %2: %3. The program&apos;s data has not been changed.</translation>
    </message>
    <message>
        <location filename="../../src/backup/oldimport.cpp" line="65"/>
        <source>«%1» в поле %2 не является датой</source>
        <translation>“%1” in the field %2 is not a date</translation>
    </message>
    <message>
        <location filename="../../src/backup/oldimport.cpp" line="86"/>
        <source>«%1» в поле %2 не является временем</source>
        <translation>“%1” in the field %2 is not a time</translation>
    </message>
    <message>
        <location filename="../../src/backup/oldimport.cpp" line="98"/>
        <source>«%1» в поле Data не содержит числа перед «-»</source>
        <translation>“%1” in the field Data has no number before “-”</translation>
    </message>
    <message>
        <location filename="../../src/backup/oldimport.cpp" line="143"/>
        <source> Данные программы остались без изменений.</source>
        <translation> The program&apos;s data has not been changed.</translation>
    </message>
    <message>
        <location filename="../../src/backup/oldimport.cpp" line="239"/>
        <source>«%1» в поле Data не является названием дня недели</source>
        <translation>“%1” in the field Data is not the name of a weekday</translation>
    </message>
    <message>
        <location filename="../../src/backup/oldimport.cpp" line="250"/>
        <source>«%1» в поле Data не содержит названия месяца</source>
        <translation>“%1” in the field Data contains no month name</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <location filename="../../src/ui/page.cpp" line="267"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../src/ui/page.cpp" line="269"/>
        <source>Скрыть панель поиска (Ctrl+F5)</source>
        <translation>Hide Search Panel (Ctrl+F5)</translation>
    </message>
    <message>
        <location filename="../../src/ui/page.cpp" line="283"/>
        <source>Поиск записей</source>
        <translation>Searching records</translation>
    </message>
    <message>
        <location filename="../../src/ui/page.h" line="90"/>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
</context>
<context>
    <name>ParadoxTable</name>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="18"/>
        <source>Таблица %1 прежней версии повреждена: %2.</source>
        <translation>Table %1 of the earlier version is damaged: %2.</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="94"/>
        <source>ссылка за пределы файла значений</source>
        <translation>a reference beyond the end of the value file</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="99"/>
        <source>неверный блок значения</source>
        <translation>invalid value block</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="101"/>
        <source>значение обрезано</source>
        <translation>the value is cut short</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="106"/>
        <source>неверный блок значений</source>
        <translation>invalid block of values</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="113"/>
        <source>неверная запись блока значений</source>
        <translation>invalid entry in the block of values</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="129"/>
        <source>Не удалось открыть таблицу %1 прежней версии: %2</source>
        <translation>Could not open the table %1 of the earlier version: %2</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="133"/>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="165"/>
        <source>файл короче заголовка</source>
        <translation>the file is shorter than its header</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="176"/>
        <source>это не таблица данных</source>
        <translation>it is not a data table</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="178"/>
        <source>неверный заголовок</source>
        <translation>invalid header</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="180"/>
        <source>неверный размер блока</source>
        <translation>invalid block size</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="184"/>
        <source>описание полей не помещается в заголовок</source>
        <translation>the field descriptions do not fit in the header</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="193"/>
        <source>поле нулевой длины</source>
        <translation>a field of zero length</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="198"/>
        <source>длина записи не равна сумме длин полей</source>
        <translation>the record length is not the sum of the field lengths</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="204"/>
        <source>неверные имена полей</source>
        <translation>invalid field names</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="216"/>
        <source>неверная цепочка блоков</source>
        <translation>invalid chain of blocks</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="224"/>
        <source>неверное число записей в блоке</source>
        <translation>invalid number of records in a block</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="281"/>
        <source>неверное поле значения</source>
        <translation>invalid value field</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="291"/>
        <source>неверная длина значения</source>
        <translation>invalid value length</translation>
    </message>
    <message>
        <location filename="../../src/backup/paradox.cpp" line="308"/>
        <source>записей больше, чем указано в заголовке</source>
        <translation>more records than the header says</translation>
    </message>
</context>
<context>
    <name>PasswordsPage</name>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="59"/>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="67"/>
        <source>Пароли</source>
        <translation>Passwords</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="72"/>
        <source> Название</source>
        <translation> Name</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="73"/>
        <source> Связь</source>
        <translation> Link</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="74"/>
        <source> Логин</source>
        <translation> Login</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="75"/>
        <source> Пароль</source>
        <translation> Password</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="96"/>
        <source> Поиск записей</source>
        <translation> Find Records</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="109"/>
        <source>По названию</source>
        <translation>By name</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="110"/>
        <source>По логину</source>
        <translation>By login</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="111"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="113"/>
        <location filename="../../src/passwords/passwordspage.cpp" line="155"/>
        <source>Скрыть панель поиска (Ctrl+F5)</source>
        <translation>Hide Search Panel (Ctrl+F5)</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="135"/>
        <source>Добавить запись (F1)</source>
        <translation>Add Record (F1)</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="137"/>
        <source>Редактировать запись (F2)</source>
        <translation>Edit Record (F2)</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="139"/>
        <location filename="../../src/passwords/passwordspage.cpp" line="158"/>
        <source>Удалить запись (F3)</source>
        <translation>Delete Record (F3)</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="141"/>
        <source>Поиск записи (F5)</source>
        <translation>Find Record (F5)</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="143"/>
        <source>Печать записей  (F7)</source>
        <translation>Print Records (F7)</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="145"/>
        <location filename="../../src/passwords/passwordspage.cpp" line="159"/>
        <source>Копировать пароль в буфер обмена (F6)</source>
        <translation>Copy Password to Clipboard (F6)</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="148"/>
        <source>Связи (F8)</source>
        <translation>Links (F8)</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="150"/>
        <source>Перейти по установленной связи (Ctrl+Enter)</source>
        <translation>Follow the Set Link (Ctrl+Enter)</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="153"/>
        <source>Перейти по связи (Ctrl+Enter цифровой клавиатуры)</source>
        <translation>Follow Link (Ctrl+Enter on the number pad)</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="158"/>
        <source>Изменить запись (F2)</source>
        <translation>Edit Record (F2)</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="160"/>
        <source>Установить\Удалить связь (F8)</source>
        <translation>Set/Remove Link (F8)</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="161"/>
        <source>Перейти по связи (Ctrl+Enter)</source>
        <translation>Follow Link (Ctrl+Enter)</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="228"/>
        <source>Вы действительно хотите удалить выбранную запись?</source>
        <translation>Do you really want to delete the selected record?</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="234"/>
        <source>Запись успешно удалена.</source>
        <translation>The record has been deleted.</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="242"/>
        <source>Поиск записей</source>
        <translation>Searching records</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="267"/>
        <source>Пароль успешно скопирован в буфер обмена.</source>
        <translation>The password has been copied to the clipboard.</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="284"/>
        <source>Данная запись не содержит связи.</source>
        <translation>This record has no link.</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="305"/>
        <source>Записи упорядочены по названию </source>
        <translation>Records sorted by name </translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="306"/>
        <source>Записи упорядочены по связи </source>
        <translation>Records sorted by link </translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="307"/>
        <source>Записи упорядочены по логину </source>
        <translation>Records sorted by login </translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="308"/>
        <source>Записи упорядочены по паролю </source>
        <translation>Records sorted by password </translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="330"/>
        <source> и по убыванию</source>
        <translation>, descending</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.cpp" line="330"/>
        <source> и по возрастанию</source>
        <translation>, ascending</translation>
    </message>
    <message>
        <location filename="../../src/passwords/passwordspage.h" line="22"/>
        <source> (пароли хранятся без шифрования)</source>
        <translation> (passwords are stored unencrypted)</translation>
    </message>
</context>
<context>
    <name>Paths</name>
    <message>
        <location filename="../../src/platform/paths.cpp" line="158"/>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="160"/>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="161"/>
        <source>недостаточно места на диске</source>
        <translation>not enough disk space</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="163"/>
        <source>превышена дисковая квота</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="165"/>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="166"/>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="167"/>
        <source>часть пути не является папкой</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="168"/>
        <source>файл уже существует</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="169"/>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="170"/>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="171"/>
        <source>недостаточно памяти</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="172"/>
        <source>файл занят</source>
        <translation>the file is busy</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="173"/>
        <source>файл нельзя перенести на другой диск</source>
        <translation>the file cannot be moved to another disk</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="175"/>
        <source>открыто слишком много файлов</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="176"/>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="177"/>
        <source>действие не поддерживается этой файловой системой</source>
        <translation>the operation is not supported by this file system</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="178"/>
        <source>неизвестная ошибка</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <location filename="../../src/platform/paths.cpp" line="179"/>
        <source>системная ошибка %1</source>
        <translation>system error %1</translation>
    </message>
</context>
<context>
    <name>PhotoBox</name>
    <message>
        <location filename="../../src/addresses/photo.cpp" line="54"/>
        <source>Фотография</source>
        <translation>Photo</translation>
    </message>
</context>
<context>
    <name>Rebuild</name>
    <message>
        <location filename="../../src/store/rebuild.cpp" line="58"/>
        <source>Файл базы данных не найден: %1</source>
        <translation>Database file not found: %1</translation>
    </message>
    <message>
        <location filename="../../src/store/rebuild.cpp" line="124"/>
        <source>Не удалось заменить файл базы данных %1</source>
        <translation>Could not replace the database file %1</translation>
    </message>
</context>
<context>
    <name>RecTypeDialog</name>
    <message>
        <location filename="../../src/notebook/rectypedialog.cpp" line="10"/>
        <source>Редактирование групп записей</source>
        <translation>Edit Record Groups</translation>
    </message>
    <message>
        <location filename="../../src/notebook/rectypedialog.cpp" line="11"/>
        <source>Название группы</source>
        <translation>Group name</translation>
    </message>
    <message>
        <location filename="../../src/notebook/rectypedialog.cpp" line="31"/>
        <source>Введите название группы!</source>
        <translation>Enter the group name!</translation>
    </message>
    <message>
        <location filename="../../src/notebook/rectypedialog.cpp" line="32"/>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <location filename="../../src/notebook/rectypedialog.cpp" line="33"/>
        <source>У&amp;далить  </source>
        <translation>&amp;Delete  </translation>
    </message>
    <message>
        <location filename="../../src/notebook/rectypedialog.cpp" line="34"/>
        <source>И&amp;зменить</source>
        <translation>C&amp;hange</translation>
    </message>
    <message>
        <location filename="../../src/notebook/rectypedialog.cpp" line="35"/>
        <source>Со&amp;хранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../../src/notebook/rectypedialog.cpp" line="36"/>
        <source>З&amp;акрыть</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>RecordEditor</name>
    <message>
        <location filename="../../src/ui/recordeditor.cpp" line="10"/>
        <source>Добавление записи</source>
        <translation>Add Record</translation>
    </message>
    <message>
        <location filename="../../src/ui/recordeditor.cpp" line="26"/>
        <source>Редактирование записи</source>
        <translation>Edit Record</translation>
    </message>
    <message>
        <location filename="../../src/ui/recordeditor.cpp" line="15"/>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../../src/ui/recordeditor.cpp" line="17"/>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RecsCalendar</name>
    <message>
        <location filename="../../src/notebook/recscalendar.cpp" line="21"/>
        <source>янв</source>
        <translation>Jan</translation>
    </message>
    <message>
        <location filename="../../src/notebook/recscalendar.cpp" line="21"/>
        <source>фев</source>
        <translation>Feb</translation>
    </message>
    <message>
        <location filename="../../src/notebook/recscalendar.cpp" line="22"/>
        <source>мар</source>
        <translation>Mar</translation>
    </message>
    <message>
        <location filename="../../src/notebook/recscalendar.cpp" line="22"/>
        <source>апр</source>
        <translation>Apr</translation>
    </message>
    <message>
        <location filename="../../src/notebook/recscalendar.cpp" line="23"/>
        <source>май</source>
        <translation>May</translation>
    </message>
    <message>
        <location filename="../../src/notebook/recscalendar.cpp" line="23"/>
        <source>июн</source>
        <translation>Jun</translation>
    </message>
    <message>
        <location filename="../../src/notebook/recscalendar.cpp" line="24"/>
        <source>июл</source>
        <translation>Jul</translation>
    </message>
    <message>
        <location filename="../../src/notebook/recscalendar.cpp" line="24"/>
        <source>авг</source>
        <translation>Aug</translation>
    </message>
    <message>
        <location filename="../../src/notebook/recscalendar.cpp" line="25"/>
        <source>сен</source>
        <translation>Sep</translation>
    </message>
    <message>
        <location filename="../../src/notebook/recscalendar.cpp" line="25"/>
        <source>окт</source>
        <translation>Oct</translation>
    </message>
    <message>
        <location filename="../../src/notebook/recscalendar.cpp" line="26"/>
        <source>ноя</source>
        <translation>Nov</translation>
    </message>
    <message>
        <location filename="../../src/notebook/recscalendar.cpp" line="26"/>
        <source>дек</source>
        <translation>Dec</translation>
    </message>
</context>
<context>
    <name>Relationship</name>
    <message>
        <location filename="../../src/passwords/relationship.cpp" line="31"/>
        <source>Связь</source>
        <translation>Link</translation>
    </message>
    <message>
        <location filename="../../src/passwords/relationship.cpp" line="35"/>
        <source> Установление связей </source>
        <translation> Set Links </translation>
    </message>
    <message>
        <location filename="../../src/passwords/relationship.cpp" line="36"/>
        <source>Установить связь с интернет страницей</source>
        <translation>Link to a web page</translation>
    </message>
    <message>
        <location filename="../../src/passwords/relationship.cpp" line="37"/>
        <source>Установить связь с программой или документом</source>
        <translation>Link to a program or document</translation>
    </message>
    <message>
        <location filename="../../src/passwords/relationship.cpp" line="38"/>
        <source>Удалить связь</source>
        <translation>Remove the link</translation>
    </message>
    <message>
        <location filename="../../src/passwords/relationship.cpp" line="59"/>
        <location filename="../../src/passwords/relationship.cpp" line="60"/>
        <source>Выбор связи</source>
        <translation>Choose the link</translation>
    </message>
    <message>
        <location filename="../../src/passwords/relationship.cpp" line="74"/>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../../src/passwords/relationship.cpp" line="76"/>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../src/passwords/relationship.cpp" line="87"/>
        <source> Выбор связи двойным кликом </source>
        <translation> Double-Click to Choose the Link </translation>
    </message>
    <message>
        <location filename="../../src/passwords/relationship.cpp" line="91"/>
        <source>Выбор связи двойным кликом</source>
        <translation>Double-Click to Choose the Link</translation>
    </message>
    <message>
        <location filename="../../src/passwords/relationship.cpp" line="112"/>
        <source> Наименование ссылки</source>
        <translation> Link Name</translation>
    </message>
    <message>
        <location filename="../../src/passwords/relationship.cpp" line="262"/>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
    <message>
        <location filename="../../src/passwords/relationship.cpp" line="270"/>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
</context>
<context>
    <name>Repair</name>
    <message>
        <location filename="../../src/store/repair.cpp" line="17"/>
        <source>Оптимизация и реорганизация базы данных</source>
        <translation>Optimize and Reorganize the Database</translation>
    </message>
    <message>
        <location filename="../../src/store/repair.cpp" line="19"/>
        <source>Прогресс выполнения</source>
        <translation>Progress</translation>
    </message>
    <message>
        <location filename="../../src/store/repair.cpp" line="29"/>
        <source>Выполнить</source>
        <translation>Run</translation>
    </message>
    <message>
        <location filename="../../src/store/repair.cpp" line="31"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../src/store/repair.cpp" line="50"/>
        <source>Будет выполнена оптимизация и реорганизация базы данных. Продолжить?</source>
        <translation>The database will be optimized and reorganized. Continue?</translation>
    </message>
    <message>
        <location filename="../../src/store/repair.cpp" line="66"/>
        <source>Оптимизация и реорганизация успешно завершены.</source>
        <translation>The database has been optimized and reorganized.</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <location filename="../../src/reports/reports.cpp" line="194"/>
        <source>Нет соединения с базой данных.</source>
        <translation>No connection to the database.</translation>
    </message>
    <message>
        <location filename="../../src/reports/reports.cpp" line="406"/>
        <location filename="../../src/reports/reports.cpp" line="408"/>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <location filename="../../src/reports/reports.cpp" line="486"/>
        <source>Не удалось открыть файл %1: не найдена программа для просмотра документов RTF.</source>
        <translation>Could not open the file %1: no program for viewing RTF documents was found.</translation>
    </message>
</context>
<context>
    <name>Restore</name>
    <message>
        <location filename="../../src/backup/restore.cpp" line="35"/>
        <source>Не выбран путь и имя файла резервной копии. Нажмите кнопку выбора пути, выберите каталог размещения копии и укажите имя файла </source>
        <translation>No path and name have been chosen for the backup file. Press the path button, choose the folder of the backup and enter the file name. </translation>
    </message>
    <message>
        <location filename="../../src/backup/restore.cpp" line="39"/>
        <source>Внимание! Данное действие удалит существующую базу данных  и заменит её содержимым файла резервной копии. Продолжить?</source>
        <translation>Attention! This will delete the existing database and replace it with the contents of the backup file. Continue?</translation>
    </message>
    <message>
        <location filename="../../src/backup/restore.cpp" line="43"/>
        <source>Восстановить базу данных не удалось, возможно, Вы ввели неправильный пароль или отказались от его ввода для защищённой паролем резервной копии.</source>
        <translation>The database could not be restored; perhaps you entered a wrong password, or declined to enter one for a password-protected backup.</translation>
    </message>
    <message>
        <location filename="../../src/backup/restore.cpp" line="47"/>
        <source>Восстановление данных невозможно! Данная резервная копия устаревшей версии программы или данный архив не является резервной копией. </source>
        <translation>The data cannot be restored! This backup is from an outdated version of the program, or the archive is not a backup. </translation>
    </message>
    <message>
        <location filename="../../src/backup/restore.cpp" line="50"/>
        <source>Восстановление  данных  успешно завершено.</source>
        <translation>The data has been restored.</translation>
    </message>
    <message>
        <location filename="../../src/backup/restore.cpp" line="51"/>
        <source> Данные программы остались без изменений.</source>
        <translation> The program&apos;s data has not been changed.</translation>
    </message>
    <message>
        <location filename="../../src/backup/restore.cpp" line="57"/>
        <source>Восстановление  данных из резервной копии</source>
        <translation>Restore Data from a Backup</translation>
    </message>
    <message>
        <location filename="../../src/backup/restore.cpp" line="83"/>
        <source>Выбор резервной копии для восстановления</source>
        <translation>Choose the Backup to Restore</translation>
    </message>
    <message>
        <location filename="../../src/backup/restore.cpp" line="84"/>
        <source>Файлы резервных копий (*.zip)</source>
        <translation>Backup files (*.zip)</translation>
    </message>
    <message>
        <location filename="../../src/backup/restore.cpp" line="183"/>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <location filename="../../src/backup/restore.cpp" line="202"/>
        <source>Восстановление данных невозможно! Архив содержит файл «%1» с недопустимым именем (абсолютный путь, переход &quot;..&quot; или ссылка).</source>
        <translation>The data cannot be restored! The archive contains a file “%1” with a forbidden name (an absolute path, a &quot;..&quot; step or a link).</translation>
    </message>
    <message>
        <location filename="../../src/backup/restore.cpp" line="208"/>
        <source>Восстановление данных невозможно! Для распаковки резервной копии недостаточно места на диске.</source>
        <translation>The data cannot be restored! There is not enough disk space to unpack the backup.</translation>
    </message>
    <message>
        <location filename="../../src/backup/restore.cpp" line="213"/>
        <source>Восстановление данных невозможно! Архив резервной копии повреждён.</source>
        <translation>The data cannot be restored! The backup archive is damaged.</translation>
    </message>
    <message>
        <location filename="../../src/backup/restore.cpp" line="216"/>
        <source>Восстановление данных невозможно! Архив резервной копии повреждён или не может быть распакован (%1: %2).</source>
        <translation>The data cannot be restored! The backup archive is damaged or cannot be unpacked (%1: %2).</translation>
    </message>
    <message>
        <location filename="../../src/backup/restore.cpp" line="232"/>
        <source>Восстановление данных невозможно! Резервная копия создана неизвестной версией программы (%1).</source>
        <translation>The data cannot be restored! The backup was made by an unknown version of the program (%1).</translation>
    </message>
    <message>
        <location filename="../../src/backup/restore.cpp" line="250"/>
        <location filename="../../src/backup/restore.cpp" line="268"/>
        <location filename="../../src/backup/restore.cpp" line="304"/>
        <source>Восстановление данных не выполнено: </source>
        <translation>The data has not been restored: </translation>
    </message>
</context>
<context>
    <name>RestoreCopy</name>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="91"/>
        <location filename="../../src/backup/restorecopy.cpp" line="175"/>
        <location filename="../../src/backup/restorecopy.cpp" line="483"/>
        <location filename="../../src/backup/restorecopy.cpp" line="524"/>
        <source>восстановление прервано пользователем</source>
        <translation>the restore was canceled by the user</translation>
    </message>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="93"/>
        <source>чтение базы данных резервной копии не уложилось в %1 с; она повреждена или составлена неверно</source>
        <translation>reading the backup database took longer than %1 s; it is damaged or badly formed</translation>
    </message>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="142"/>
        <source>база данных резервной копии повреждена (%1)</source>
        <translation>the backup database is damaged (%1)</translation>
    </message>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="391"/>
        <source>базу данных резервной копии не удалось подготовить (%1)</source>
        <translation>the backup database could not be prepared (%1)</translation>
    </message>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="469"/>
        <source>базу данных резервной копии не удалось открыть</source>
        <translation>the backup database could not be opened</translation>
    </message>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="495"/>
        <location filename="../../src/backup/restorecopy.cpp" line="518"/>
        <location filename="../../src/backup/restorecopy.cpp" line="536"/>
        <source>базу данных не удалось заменить копией (%1)</source>
        <translation>the database could not be replaced with the backup (%1)</translation>
    </message>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="554"/>
        <source>в резервной копии нет файла базы данных %1</source>
        <translation>the backup has no database file %1</translation>
    </message>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="560"/>
        <source>нет соединения с базой данных</source>
        <translation>no connection to the database</translation>
    </message>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="611"/>
        <location filename="../../src/backup/restorecopy.cpp" line="613"/>
        <source>базу данных резервной копии не удалось открыть (%1)</source>
        <translation>the backup database could not be opened (%1)</translation>
    </message>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="616"/>
        <source>базу данных резервной копии не удалось открыть только для чтения</source>
        <translation>the backup database could not be opened read-only</translation>
    </message>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="643"/>
        <source>в базе данных резервной копии нет таблицы %1 или её полей (%2)</source>
        <translation>the backup database lacks the table %1 or its fields (%2)</translation>
    </message>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="647"/>
        <source>нет таблицы с этим именем</source>
        <translation>there is no table with this name</translation>
    </message>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="652"/>
        <location filename="../../src/backup/restorecopy.cpp" line="721"/>
        <source>таблицу %1 резервной копии не удалось прочитать (%2)</source>
        <translation>the backup table %1 could not be read (%2)</translation>
    </message>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="686"/>
        <source>не удалось начать изменение базы данных (%1)</source>
        <translation>could not begin changing the database (%1)</translation>
    </message>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="724"/>
        <source>строку таблицы %1 не удалось записать (%2)</source>
        <translation>a row of the table %1 could not be written (%2)</translation>
    </message>
    <message>
        <location filename="../../src/backup/restorecopy.cpp" line="745"/>
        <source>нарушен порядок строк</source>
        <translation>the rows are out of order</translation>
    </message>
</context>
<context>
    <name>RirurBox</name>
    <message>
        <location filename="../../src/crier/tray/rirurbox.cpp" line="28"/>
        <source>1 час</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <location filename="../../src/crier/tray/rirurbox.cpp" line="29"/>
        <source>%1 минут</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <location filename="../../src/crier/tray/rirurbox.cpp" line="34"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../src/crier/tray/rirurbox.cpp" line="35"/>
        <source>Отложить</source>
        <translation>Snooze</translation>
    </message>
</context>
<context>
    <name>RirurBoxes</name>
    <message>
        <location filename="../../src/crier/tray/rirurbox.cpp" line="143"/>
        <source>Пропущенные сообщения</source>
        <translation>Missed Messages</translation>
    </message>
</context>
<context>
    <name>RirurTick</name>
    <message>
        <location filename="../../src/crier/tray/tick.cpp" line="22"/>
        <source>Сообщение глашатая</source>
        <translation>Ririvira Message</translation>
    </message>
    <message numerus="yes">
        <location filename="../../src/crier/tray/tick.cpp" line="122"/>
        <source> (пропущено %n раз)</source>
        <translation>
            <numerusform> (missed %n time)</numerusform>
            <numerusform> (missed %n times)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RtfFiller</name>
    <message>
        <location filename="../../src/reports/rtffiller.cpp" line="82"/>
        <source>Шаблон повреждён: метка без закрывающих скобок «]]».</source>
        <translation>The template is damaged: a tag without the closing brackets “]]”.</translation>
    </message>
    <message>
        <location filename="../../src/reports/rtffiller.cpp" line="87"/>
        <source>Шаблон повреждён: «[[endscan]]» без начала повторяемой части.</source>
        <translation>The template is damaged: “[[endscan]]” without the start of a repeated part.</translation>
    </message>
    <message>
        <location filename="../../src/reports/rtffiller.cpp" line="103"/>
        <source>Шаблон повреждён: непонятная метка «[[%1]]».</source>
        <translation>The template is damaged: unknown tag “[[%1]]”.</translation>
    </message>
    <message>
        <location filename="../../src/reports/rtffiller.cpp" line="112"/>
        <source>Шаблон повреждён: повторяемая часть без «[[endscan]]».</source>
        <translation>The template is damaged: a repeated part without “[[endscan]]”.</translation>
    </message>
    <message>
        <location filename="../../src/reports/rtffiller.cpp" line="239"/>
        <source>В шаблоне указан неизвестный набор данных «%1».</source>
        <translation>The template names an unknown dataset “%1”.</translation>
    </message>
    <message>
        <location filename="../../src/reports/rtffiller.cpp" line="262"/>
        <source>В шаблоне указано неизвестное поле «%1.%2».</source>
        <translation>The template names an unknown field “%1.%2”.</translation>
    </message>
    <message>
        <location filename="../../src/reports/rtffiller.cpp" line="550"/>
        <source>Не удалось открыть шаблон отчёта %1: %2</source>
        <translation>Could not open the report template %1: %2</translation>
    </message>
    <message>
        <location filename="../../src/reports/rtffiller.cpp" line="563"/>
        <location filename="../../src/reports/rtffiller.cpp" line="566"/>
        <source>Не удалось записать файл отчёта %1: %2</source>
        <translation>Could not write the report file %1: %2</translation>
    </message>
</context>
<context>
    <name>SealedProtection</name>
    <message>
        <location filename="../../src/passwords/sealedprotection.cpp" line="18"/>
        <source>Не удалось записать файл защиты </source>
        <translation>Could not write the protection file </translation>
    </message>
    <message>
        <location filename="../../src/passwords/sealedprotection.cpp" line="40"/>
        <source>Не удалось зашифровать пароли хранилища: %1. Защита запуска программы не включена.</source>
        <translation>Could not encrypt the vault passwords: %1. Start-up protection has not been turned on.</translation>
    </message>
    <message>
        <location filename="../../src/passwords/sealedprotection.cpp" line="52"/>
        <source>Не удалось расшифровать пароли хранилища: %1. Защита запуска программы не отменена.</source>
        <translation>Could not decrypt the vault passwords: %1. Start-up protection has not been turned off.</translation>
    </message>
    <message>
        <location filename="../../src/passwords/sealedprotection.cpp" line="63"/>
        <source>Не удалось записать ключ хранилища паролей: %1. Пароль не изменён.</source>
        <translation>Could not write the password vault key: %1. The password has not been changed.</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <location filename="../../src/app/setting.cpp" line="36"/>
        <source>Ежедневник</source>
        <translation>Notebook</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="37"/>
        <source>Адреса и Контакты</source>
        <translation>Addresses and Contacts</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="38"/>
        <location filename="../../src/app/setting.cpp" line="261"/>
        <source>Ririvira</source>
        <translation>Ririvira</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="39"/>
        <source>Ссылки Интернета</source>
        <translation>Internet Links</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="40"/>
        <source>Программы и Документы</source>
        <translation>Programs and Documents</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="41"/>
        <location filename="../../src/app/setting.cpp" line="280"/>
        <source>Пароли</source>
        <translation>Passwords</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="124"/>
        <source>Настройки программы</source>
        <translation>Program Settings</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="134"/>
        <source> Параметры</source>
        <translation> Options</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="136"/>
        <source>Выводить информационные окна</source>
        <translation>Show information boxes</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="137"/>
        <source>Выводить окна предупреждений</source>
        <translation>Show warning boxes</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="138"/>
        <source> Всегда отображать иконку  в трее</source>
        <translation> Always show the icon in the tray</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="139"/>
        <source>Автоматически закрывать окна диалогов</source>
        <translation>Close dialog boxes automatically</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="140"/>
        <source>Минизировать в трей при закрытии</source>
        <translation>Minimize to the tray on close</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="141"/>
        <source> Скин программы </source>
        <translation> Program Skin </translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="143"/>
        <source>Использовать  скины</source>
        <translation>Use skins</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="147"/>
        <source>Наименование </source>
        <translation>Name </translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="149"/>
        <source> Защита паролем </source>
        <translation> Password Protection </translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="151"/>
        <source>Требовать ввод пароля при запуске программы</source>
        <translation>Ask for a password at start-up</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="156"/>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="160"/>
        <source>Основные</source>
        <translation>General</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="166"/>
        <source> Положение и размеры программы </source>
        <translation> Window Position and Size </translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="168"/>
        <source>По умолчанию</source>
        <translation>Default</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="169"/>
        <source>Развернуть на весь экран</source>
        <translation>Maximize to full screen</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="170"/>
        <source>Запоминать при закрытии</source>
        <translation>Remember on close</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="171"/>
        <source> Шрифт  </source>
        <translation> Font  </translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="173"/>
        <source>Использовать по умолчанию</source>
        <translation>Use the default</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="174"/>
        <source>Использовать указанные</source>
        <translation>Use the chosen font</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="183"/>
        <source>Наименование</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="184"/>
        <source>Размер</source>
        <translation>Size</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="186"/>
        <source> Активная закладка </source>
        <translation> Active Page </translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="188"/>
        <source>Запоминать при выходе</source>
        <translation>Remember on exit</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="190"/>
        <location filename="../../src/app/setting.cpp" line="195"/>
        <source>Использовать</source>
        <translation>Use</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="199"/>
        <source>Дополнительно</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="205"/>
        <source> Параметры </source>
        <translation> Options </translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="207"/>
        <source>Оповещать о наличии записей на текущий день</source>
        <translation>Notify about today&apos;s records</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="208"/>
        <source>Использовать цветовое оформление </source>
        <translation>Use colors </translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="214"/>
        <source>Фон важных записей</source>
        <translation>Important records background</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="215"/>
        <source>Цвет просроченных записей</source>
        <translation>Overdue records color</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="216"/>
        <source>Цвет выполненных записей</source>
        <translation>Done records color</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="217"/>
        <source>Цвет невыполненных записей</source>
        <translation>Pending records color</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="219"/>
        <source>Отображать группы записей</source>
        <translation>Show record groups</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="221"/>
        <source>Блокнот</source>
        <translation>Notebook</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="227"/>
        <location filename="../../src/app/setting.cpp" line="267"/>
        <source>Параметры </source>
        <translation>Options </translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="229"/>
        <source>Использовать систему оповещений</source>
        <translation>Use the reminder system</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="230"/>
        <source>Выводить запрос перед отключением утилиты</source>
        <translation>Ask before turning off the utility</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="231"/>
        <source>Выводить тип сообщения </source>
        <translation>Show the message type </translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="232"/>
        <source>Выводить все сообщения на дату</source>
        <translation>Show all messages for the date</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="236"/>
        <source>не показывать</source>
        <translation>don&apos;t show</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="238"/>
        <source>Показывать пропущенные сообщения за (дней):</source>
        <translation>Show missed messages for (days):</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="240"/>
        <source>Звук при оповещении </source>
        <translation>Alert Sound </translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="243"/>
        <source>Использовать звук при оповещении</source>
        <translation>Use a sound for alerts</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="250"/>
        <location filename="../../src/app/setting.cpp" line="253"/>
        <location filename="../../src/app/setting.cpp" line="423"/>
        <source>Звуковой файл</source>
        <translation>Sound file</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="257"/>
        <source>Воспроизвести звук</source>
        <translation>Play Sound</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="273"/>
        <source>Колличество символов в пароле</source>
        <translation>Number of characters in a password</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="275"/>
        <source>Использовать заглавные символы</source>
        <translation>Use uppercase letters</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="276"/>
        <source>Использовать строчные символы</source>
        <translation>Use lowercase letters</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="277"/>
        <source>Использовать цифры</source>
        <translation>Use digits</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="278"/>
        <source>Скрывать пароли в таблице менеджера</source>
        <translation>Hide passwords in the manager table</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="285"/>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="287"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="423"/>
        <source>Поддерживаемые файлы (*.wav)</source>
        <translation>Supported files (*.wav)</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="447"/>
        <source>Не введён пароль для защиты запуска программы!</source>
        <translation>No password has been entered to protect the program start-up!</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="543"/>
        <source>Не удалось записать файл настроек </source>
        <translation>Could not write the settings file </translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="553"/>
        <source>Запуск программы защищён установленным паролем.</source>
        <translation>The program start-up is protected with the password you set.</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="556"/>
        <source>Отменена защита запуска программы паролем.</source>
        <translation>Password protection of the program start-up has been turned off.</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="560"/>
        <source>Язык интерфейса будет изменён при следующем запуске программы.</source>
        <translation>The interface language will change the next time the program starts.</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="562"/>
        <source>Настройки программы успешно изменены.</source>
        <translation>The program settings have been changed.</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="572"/>
        <source>Русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="573"/>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <location filename="../../src/app/setting.cpp" line="575"/>
        <source>Язык интерфейса</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>не напоминать</source>
        <translation>no reminders</translation>
    </message>
    <message>
        <source>Дни рождения из адресной книги: в сам день и за столько дней до него</source>
        <translation>Birthdays from the address book: on the day and this many days before it</translation>
    </message>
    <message>
        <source>Напоминать о днях рождения за (дней):</source>
        <translation>Remind of birthdays ahead (days):</translation>
    </message>
    <message>
        <source>окна сообщений</source>
        <translation>message boxes</translation>
    </message>
    <message>
        <source>уведомления рабочего стола</source>
        <translation>desktop notifications</translation>
    </message>
    <message>
        <source>окна и уведомления</source>
        <translation>boxes and notifications</translation>
    </message>
    <message>
        <source>Способ оповещения:</source>
        <translation>Show messages as:</translation>
    </message>
</context>
<context>
    <name>Snapshot</name>
    <message>
        <location filename="../../src/backup/snapshot.cpp" line="24"/>
        <source>Файл базы данных не найден: %1</source>
        <translation>Database file not found: %1</translation>
    </message>
</context>
<context>
    <name>StartRule</name>
    <message>
        <location filename="../../src/platform/startrule.cpp" line="60"/>
        <source>Файл «%1» не найден. Возможно, он был перемещён или удалён.</source>
        <translation>The file “%1” was not found. Perhaps it has been moved or deleted.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <location filename="../../src/app/startup.cpp" line="116"/>
        <location filename="../../src/app/startup.cpp" line="123"/>
        <source>Не удалось открыть хранилище паролей: </source>
        <translation>Could not open the password vault: </translation>
    </message>
</context>
<context>
    <name>TextLimit</name>
    <message>
        <location filename="../../src/ui/textlimit.cpp" line="12"/>
        <source>Знаков: %1 из %2</source>
        <translation>Characters: %1 of %2</translation>
    </message>
    <message>
        <location filename="../../src/ui/textlimit.cpp" line="14"/>
        <source> — лишнее не вставлено</source>
        <translation> — the excess was not pasted</translation>
    </message>
</context>
<context>
    <name>TrayController</name>
    <message>
        <location filename="../../src/crier/tray/traycontroller.cpp" line="13"/>
        <source>Вы действительно хотите отключить  Глашатая?</source>
        <translation>Do you really want to turn off Ririvira?</translation>
    </message>
    <message>
        <location filename="../../src/crier/tray/traycontroller.cpp" line="24"/>
        <source>Выводить сообщения</source>
        <translation>Show Messages</translation>
    </message>
    <message>
        <location filename="../../src/crier/tray/traycontroller.cpp" line="28"/>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location filename="../../src/crier/tray/traycontroller.cpp" line="78"/>
        <source>Ririvira: Сообщения включены</source>
        <translation>Ririvira: messages on</translation>
    </message>
    <message>
        <location filename="../../src/crier/tray/traycontroller.cpp" line="78"/>
        <source>Ririvira: Сообщения выключены</source>
        <translation>Ririvira: messages off</translation>
    </message>
</context>
<context>
    <name>Uids</name>
    <message>
        <location filename="../../src/interchange/uids.cpp" line="23"/>
        <location filename="../../src/interchange/uids.cpp" line="161"/>
        <source>нет соединения с базой данных</source>
        <translation>no connection to the database</translation>
    </message>
</context>
<context>
    <name>VCard</name>
    <message>
        <location filename="../../src/interchange/vcard.cpp" line="80"/>
        <location filename="../../src/interchange/vcard.cpp" line="84"/>
        <location filename="../../src/interchange/vcard.cpp" line="189"/>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <location filename="../../src/interchange/vcard.cpp" line="199"/>
        <source>Не удалось открыть файл %1: %2</source>
        <translation>Could not open the file %1: %2</translation>
    </message>
    <message>
        <location filename="../../src/interchange/vcard.cpp" line="201"/>
        <source>Файл %1 слишком велик для импорта.</source>
        <translation>The file %1 is too large to import.</translation>
    </message>
    <message>
        <location filename="../../src/interchange/vcard.cpp" line="207"/>
        <source>Файл %1 не является файлом vCard: строка %2, %3. Ничего не изменено.</source>
        <translation>The file %1 is not a vCard file: line %2, %3. Nothing has been changed.</translation>
    </message>
    <message>
        <location filename="../../src/interchange/vcardcodec.cpp" line="168"/>
        <source>строка не является свойством vCard</source>
        <translation>the line is not a vCard property</translation>
    </message>
    <message>
        <location filename="../../src/interchange/vcardcodec.cpp" line="181"/>
        <source>неверное имя свойства «%1»</source>
        <translation>invalid property name “%1”</translation>
    </message>
    <message>
        <location filename="../../src/interchange/vcardcodec.cpp" line="214"/>
        <source>неверные данные фотографии</source>
        <translation>invalid photo data</translation>
    </message>
    <message>
        <location filename="../../src/interchange/vcardcodec.cpp" line="221"/>
        <source>неверные данные фотографии (base64)</source>
        <translation>invalid photo data (base64)</translation>
    </message>
    <message>
        <location filename="../../src/interchange/vcardcodec.cpp" line="277"/>
        <location filename="../../src/interchange/vcardcodec.cpp" line="286"/>
        <source>неожиданное «%1»</source>
        <translation>unexpected “%1”</translation>
    </message>
    <message>
        <location filename="../../src/interchange/vcardcodec.cpp" line="280"/>
        <source>слишком много карточек</source>
        <translation>too many cards</translation>
    </message>
    <message>
        <location filename="../../src/interchange/vcardcodec.cpp" line="292"/>
        <source>свойство вне карточки BEGIN:VCARD</source>
        <translation>property outside a BEGIN:VCARD card</translation>
    </message>
    <message>
        <location filename="../../src/interchange/vcardcodec.cpp" line="330"/>
        <source>строка слишком длинна</source>
        <translation>the line is too long</translation>
    </message>
    <message>
        <location filename="../../src/interchange/vcardcodec.cpp" line="342"/>
        <source>карточка не закрыта (нет END:VCARD)</source>
        <translation>the card is not closed (no END:VCARD)</translation>
    </message>
    <message>
        <location filename="../../src/interchange/vcardcodec.cpp" line="344"/>
        <source>в файле нет ни одной карточки</source>
        <translation>the file contains no cards</translation>
    </message>
    <message>
        <location filename="../../src/interchange/vcardcodec.cpp" line="352"/>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
</context>
<context>
    <name>VaultSeal</name>
    <message>
        <location filename="../../src/passwords/vaultseal.cpp" line="223"/>
        <source>пароль записи хранилища №%1 не удалось расшифровать</source>
        <translation>the password of vault record no. %1 could not be decrypted</translation>
    </message>
    <message>
        <location filename="../../src/passwords/vaultseal.cpp" line="240"/>
        <location filename="../../src/passwords/vaultseal.cpp" line="757"/>
        <source>не удалось зашифровать пароль записи хранилища №%1</source>
        <translation>could not encrypt the password of vault record no. %1</translation>
    </message>
    <message>
        <location filename="../../src/passwords/vaultseal.cpp" line="283"/>
        <source>нет соединения с базой данных</source>
        <translation>no connection to the database</translation>
    </message>
    <message>
        <location filename="../../src/passwords/vaultseal.cpp" line="412"/>
        <source>ключ хранилища паролей не открывается паролем запуска</source>
        <translation>the start-up password does not open the password vault key</translation>
    </message>
    <message>
        <location filename="../../src/passwords/vaultseal.cpp" line="429"/>
        <location filename="../../src/passwords/vaultseal.cpp" line="479"/>
        <location filename="../../src/passwords/vaultseal.cpp" line="577"/>
        <location filename="../../src/passwords/vaultseal.cpp" line="623"/>
        <source>не удалось создать ключ хранилища паролей</source>
        <translation>could not create the password vault key</translation>
    </message>
    <message>
        <location filename="../../src/passwords/vaultseal.cpp" line="465"/>
        <source>пароль не подходит к ключу хранилища паролей</source>
        <translation>the password does not fit the password vault key</translation>
    </message>
    <message>
        <location filename="../../src/passwords/vaultseal.cpp" line="619"/>
        <source>ключ хранилища паролей не открывается старым паролем</source>
        <translation>the old password does not open the password vault key</translation>
    </message>
    <message>
        <location filename="../../src/passwords/vaultseal.cpp" line="700"/>
        <source>ключ хранилища паролей резервной копии отсутствует или повреждён</source>
        <translation>the password vault key of the backup is missing or damaged</translation>
    </message>
    <message>
        <location filename="../../src/passwords/vaultseal.cpp" line="705"/>
        <source>не введён пароль резервной копии</source>
        <translation>no backup password was entered</translation>
    </message>
    <message>
        <location filename="../../src/passwords/vaultseal.cpp" line="709"/>
        <source>неверный пароль резервной копии</source>
        <translation>wrong backup password</translation>
    </message>
    <message>
        <location filename="../../src/passwords/vaultseal.cpp" line="734"/>
        <source>хранилище паролей не открыто паролем запуска</source>
        <translation>the password vault is not open with the start-up password</translation>
    </message>
</context>
<context>
    <name>ZipArchive</name>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="38"/>
        <source>временный файл не удалось переименовать</source>
        <translation>the temporary file could not be renamed</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="39"/>
        <source>архив не удалось закрыть</source>
        <translation>the archive could not be closed</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="41"/>
        <source>ошибка позиционирования в файле</source>
        <translation>file seek error</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="42"/>
        <source>ошибка чтения</source>
        <translation>read error</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="43"/>
        <source>ошибка записи</source>
        <translation>write error</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="44"/>
        <source>неверная контрольная сумма</source>
        <translation>wrong checksum</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="45"/>
        <source>файл не найден</source>
        <translation>file not found</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="46"/>
        <source>файл уже существует</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="47"/>
        <source>файл не удалось открыть</source>
        <translation>the file could not be opened</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="48"/>
        <source>временный файл не удалось создать</source>
        <translation>the temporary file could not be created</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="50"/>
        <source>сжатые данные повреждены</source>
        <translation>the compressed data is damaged</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="51"/>
        <source>недостаточно памяти</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="52"/>
        <source>метод сжатия не поддерживается</source>
        <translation>compression method not supported</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="53"/>
        <source>файл неожиданно закончился</source>
        <translation>unexpected end of file</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="54"/>
        <source>файл не является zip-архивом</source>
        <translation>the file is not a zip archive</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="55"/>
        <source>архив повреждён</source>
        <translation>the archive is damaged</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="56"/>
        <source>файл не удалось удалить</source>
        <translation>the file could not be deleted</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="57"/>
        <source>метод шифрования не поддерживается</source>
        <translation>encryption method not supported</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="58"/>
        <source>не указан пароль</source>
        <translation>no password given</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="59"/>
        <source>неверный пароль</source>
        <translation>wrong password</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="60"/>
        <source>действие не поддерживается</source>
        <translation>operation not supported</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="61"/>
        <source>ошибка архива %1</source>
        <translation>archive error %1</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="305"/>
        <location filename="../../src/backup/ziparchive.cpp" line="382"/>
        <source>распакованный размер больше объявленного в архиве</source>
        <translation>the unpacked size is larger than the archive states</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="477"/>
        <source>папку распаковки не удалось создать</source>
        <translation>the unpacking folder could not be created</translation>
    </message>
    <message>
        <location filename="../../src/backup/ziparchive.cpp" line="548"/>
        <source>запись заменила бы сам файл резервной копии</source>
        <translation>the entry would replace the backup file itself</translation>
    </message>
</context>
</TS>
