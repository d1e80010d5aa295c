<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>AddAdress</name>
    <message>
        <source>Редактирование записи</source>
        <translation>Edit Record</translation>
    </message>
    <message>
        <source> Фотография </source>
        <translation> Photo </translation>
    </message>
    <message>
        <source>Выбрать фото</source>
        <translation>Choose Photo</translation>
    </message>
    <message>
        <source>Выбор файла фотографии</source>
        <translation>Choose a photo file</translation>
    </message>
    <message>
        <source>All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;PNG Image File (*.png);;Bitmaps (*.bmp);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf);;Icons (*.ico)</source>
        <translation>All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;PNG Image File (*.png);;Bitmaps (*.bmp);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf);;Icons (*.ico)</translation>
    </message>
    <message>
        <source>Ширина: </source>
        <translation>Width: </translation>
    </message>
    <message>
        <source> pix.</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Высота: </source>
        <translation>Height: </translation>
    </message>
    <message>
        <source>Размер: </source>
        <translation>Size: </translation>
    </message>
    <message>
        <source> kb.</source>
        <translation> KB</translation>
    </message>
    <message>
        <source>Файл «</source>
        <translation>The file “</translation>
    </message>
    <message>
        <source>» содержит метафайл Windows (WMF/EMF), который эта программа не может показать. Выберите изображение JPEG, BMP или ICO.</source>
        <translation>” contains a Windows metafile (WMF/EMF), which this program cannot display. Choose a JPEG, BMP or ICO image.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл «</source>
        <translation>Could not open the file “</translation>
    </message>
    <message>
        <source>»: </source>
        <translation>”: </translation>
    </message>
    <message>
        <source>» не содержит изображения, которое можно показать, или повреждён.</source>
        <translation>” contains no image that can be displayed, or is damaged.</translation>
    </message>
    <message>
        <source>Необходимо либо выбрать файл с изображением, либо нажать клавишу &quot;Отменить&quot;!</source>
        <translation>Either choose an image file or press the &quot;Cancel&quot; button!</translation>
    </message>
    <message>
        <source>Файл слишком велик. Рекомендуется загружать изображения не более 200 кбайт. Загрузить файл?</source>
        <translation>The file is too large. Images of no more than 200 KB are recommended. Load the file anyway?</translation>
    </message>
    <message>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
</context>
<context>
    <name>AddCont</name>
    <message>
        <source>Вид контакта</source>
        <translation>Contact kind</translation>
    </message>
    <message>
        <source>Значение </source>
        <translation>Value </translation>
    </message>
    <message>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
    <message>
        <source>Выберите вид контакта!</source>
        <translation>Choose a contact kind!</translation>
    </message>
    <message>
        <source>Запись успешно добавлена.</source>
        <translation>The record has been added.</translation>
    </message>
    <message>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
</context>
<context>
    <name>AddFile</name>
    <message>
        <source>Название записи</source>
        <translation>Record name</translation>
    </message>
    <message>
        <source>Путь к файлу</source>
        <translation>File path</translation>
    </message>
    <message>
        <source>выбор файла</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>Выбор файла</source>
        <translation>Choose File</translation>
    </message>
    <message>
        <source>Файлы документов или исполняемые файлы (*)</source>
        <translation>Documents or executable files (*)</translation>
    </message>
</context>
<context>
    <name>AddLinks</name>
    <message>
        <source>Название ссылки</source>
        <translation>Link name</translation>
    </message>
    <message>
        <source>Адрес сайта (писать с http://)</source>
        <translation>Site address (starting with http://)</translation>
    </message>
</context>
<context>
    <name>AddPass</name>
    <message>
        <source>Добавление записи</source>
        <translation>Add Record</translation>
    </message>
    <message>
        <source> Генератор паролей </source>
        <translation> Password Generator </translation>
    </message>
    <message>
        <source>Использовать строчные символы</source>
        <translation>Use lowercase letters</translation>
    </message>
    <message>
        <source>Использовать заглавные символы</source>
        <translation>Use uppercase letters</translation>
    </message>
    <message>
        <source>Использовать цифры</source>
        <translation>Use digits</translation>
    </message>
    <message>
        <source>Генерировать</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>Название (метка)</source>
        <translation>Name (label)</translation>
    </message>
    <message>
        <source>Логин (Имя пользователя)</source>
        <translation>Login (user name)</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Колличество знаков</source>
        <translation>Number of characters</translation>
    </message>
    <message>
        <source>Редактирование записи</source>
        <translation>Edit Record</translation>
    </message>
    <message>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
    <message>
        <source>Запись успешно добавлена.</source>
        <translation>The record has been added.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; не является допустимым целым числом.</source>
        <translation>&apos;%1&apos; is not a valid whole number.</translation>
    </message>
    <message>
        <source>Пароль успешно сгенерирован.</source>
        <translation>The password has been generated.</translation>
    </message>
    <message>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
    <message>
        <source>Хранилище паролей не открыто паролем запуска: пароль не может быть сохранён.</source>
        <translation>The password vault is not open with the start-up password: the password cannot be saved.</translation>
    </message>
    <message>
        <source>Хранилище заблокировано: введённое сохранится после ввода пароля запуска (кнопка «Применить»).</source>
        <translation>The vault is locked: what you typed is saved once the start-up password is entered (the &quot;Apply&quot; button).</translation>
    </message>
    <message>
        <source>Хранилище заблокировано, а изменения записи не сохранены. Отменить их?</source>
        <translation>The vault is locked and the changes to the record are not saved. Discard them?</translation>
    </message>
</context>
<context>
    <name>AddRec</name>
    <message>
        <source>Контролировать выполнение</source>
        <translation>Track completion</translation>
    </message>
    <message>
        <source>Пометить как важную</source>
        <translation>Mark as important</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Содержание записи</source>
        <translation>Record text</translation>
    </message>
    <message>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
    <message>
        <source>«%1» — недопустимая дата!</source>
        <translation>“%1” is not a valid date!</translation>
    </message>
    <message>
        <source>«%1» — недопустимое время!</source>
        <translation>“%1” is not a valid time!</translation>
    </message>
    <message>
        <source>Запись успешно добавлена.</source>
        <translation>The record has been added.</translation>
    </message>
    <message>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
</context>
<context>
    <name>AddRecordMess</name>
    <message>
        <source>Добавление записи</source>
        <translation>Add Record</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Тип сообщения</source>
        <translation>Message type</translation>
    </message>
    <message>
        <source>Одноразовое</source>
        <translation>One-time</translation>
    </message>
    <message>
        <source>Ежедневное</source>
        <translation>Daily</translation>
    </message>
    <message>
        <source>Еженедельное</source>
        <translation>Weekly</translation>
    </message>
    <message>
        <source>Ежемесячное</source>
        <translation>Monthly</translation>
    </message>
    <message>
        <source>Ежегодное</source>
        <translation>Yearly</translation>
    </message>
    <message>
        <source>День недели</source>
        <translation>Day of week</translation>
    </message>
    <message>
        <source>Число месяца</source>
        <translation>Day of month</translation>
    </message>
    <message>
        <source>Число</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Месяц</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Звук при оповещении</source>
        <translation>Alert sound</translation>
    </message>
    <message>
        <source>Стандартный</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Определённый персонально</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Звуковой файл</source>
        <translation>Sound file</translation>
    </message>
    <message>
        <source>Выбрать звуковой файл</source>
        <translation>Choose a sound file</translation>
    </message>
    <message>
        <source>Воспроизвести звук</source>
        <translation>Play Sound</translation>
    </message>
    <message>
        <source>Текст сообщения</source>
        <translation>Message text</translation>
    </message>
    <message>
        <source>День рождения или юбилей у </source>
        <translation>Birthday or anniversary of </translation>
    </message>
    <message>
        <source>Редактирование записи</source>
        <translation>Edit Record</translation>
    </message>
    <message>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
    <message>
        <source>Запись успешно добавлена.</source>
        <translation>The record has been added.</translation>
    </message>
    <message>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
    <message>
        <source>Поддерживаемые файлы (*.wav)</source>
        <translation>Supported files (*.wav)</translation>
    </message>
    <message>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
</context>
<context>
    <name>AddTel</name>
    <message>
        <source>Дата создаваемой записи</source>
        <translation>Date of the new record</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Пол</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>День рождения или дата занесения в базу </source>
        <translation>Birthday or date added to the database </translation>
    </message>
    <message>
        <source>Ф.И.О. или Наименование</source>
        <translation>Full name or organization</translation>
    </message>
    <message>
        <source>Описание, комментарий</source>
        <translation>Description, comment</translation>
    </message>
    <message>
        <source>Запись успешно добавлена.</source>
        <translation>The record has been added.</translation>
    </message>
    <message>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
</context>
<context>
    <name>AddressesPage</name>
    <message>
        <source>адрес с контактами</source>
        <translation>address with its contacts</translation>
    </message>
    <message>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <source>Операции с записями адресов</source>
        <translation>Address record operations</translation>
    </message>
    <message>
        <source>Операции с записями контактов</source>
        <translation>Contact record operations</translation>
    </message>
    <message>
        <source> Ф.И.О. или Наименование</source>
        <translation> Name or Organization</translation>
    </message>
    <message>
        <source> Вид контакта</source>
        <translation> Contact Kind</translation>
    </message>
    <message>
        <source> Содержание</source>
        <translation> Content</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Дата </source>
        <translation>Date </translation>
    </message>
    <message>
        <source>Пол</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Описание, комментарии</source>
        <translation>Description, comments</translation>
    </message>
    <message>
        <source> Поиск записи по Ф.И.О. или Наименованию  </source>
        <translation> Search by Name or Organization  </translation>
    </message>
    <message>
        <source>Редактор групп адресов (F6)</source>
        <translation>Address Group Editor (F6)</translation>
    </message>
    <message>
        <source>Добавить запись (F1)</source>
        <translation>Add Record (F1)</translation>
    </message>
    <message>
        <source>Редактировать запись (F2)</source>
        <translation>Edit Record (F2)</translation>
    </message>
    <message>
        <source>Удалить запись (F3)</source>
        <translation>Delete Record (F3)</translation>
    </message>
    <message>
        <source>Поиск записи (F5)</source>
        <translation>Find Record (F5)</translation>
    </message>
    <message>
        <source>Изменить фотографию (F4)</source>
        <translation>Change Photo (F4)</translation>
    </message>
    <message>
        <source>Удалить фотографию (Ctrl+F4)</source>
        <translation>Delete Photo (Ctrl+F4)</translation>
    </message>
    <message>
        <source>Передать активные  записи с их контактами во внешнюю программу (F7)</source>
        <translation>Send the active records with their contacts to an external program (F7)</translation>
    </message>
    <message>
        <source>Установить фильтрацию записей  (F8)</source>
        <translation>Filter Records (F8)</translation>
    </message>
    <message>
        <source>Отменить все фильтры (Ctrl+F8)</source>
        <translation>Clear All Filters (Ctrl+F8)</translation>
    </message>
    <message>
        <source>Все записи активной группы (F9)</source>
        <translation>All Records of the Active Group (F9)</translation>
    </message>
    <message>
        <source>Редактор вида контактов (Ctrl+F6)</source>
        <translation>Contact Kind Editor (Ctrl+F6)</translation>
    </message>
    <message>
        <source>Добавить контакт (Ctrl+F1)</source>
        <translation>Add Contact (Ctrl+F1)</translation>
    </message>
    <message>
        <source>Редактировать контакт (Ctrl+F2)</source>
        <translation>Edit Contact (Ctrl+F2)</translation>
    </message>
    <message>
        <source>Удалить контакт (Ctrl+F3)</source>
        <translation>Delete Contact (Ctrl+F3)</translation>
    </message>
    <message>
        <source>Передать все записи контактов адреса во внешнюю программу (Ctrl+F7)</source>
        <translation>Send all contacts of the address to an external program (Ctrl+F7)</translation>
    </message>
    <message>
        <source>Написать письмо (Ctrl+F9)</source>
        <translation>Write Email (Ctrl+F9)</translation>
    </message>
    <message>
        <source>Добавить сообщение в Ririvira  (Ctrl+10)</source>
        <translation>Add Message to Ririvira (Ctrl+10)</translation>
    </message>
    <message>
        <source>Скрыть панель поиска (Ctrl+F5)</source>
        <translation>Hide Search Panel (Ctrl+F5)</translation>
    </message>
    <message>
        <source>Перейти к списку контактов (F11)</source>
        <translation>Go to Contact List (F11)</translation>
    </message>
    <message>
        <source>Перейти к списку адресов (Ctrl+F11)</source>
        <translation>Go to Address List (Ctrl+F11)</translation>
    </message>
    <message>
        <source>Изменить адрес (F2)</source>
        <translation>Edit Address (F2)</translation>
    </message>
    <message>
        <source>Удалить адрес (F3)</source>
        <translation>Delete Address (F3)</translation>
    </message>
    <message>
        <source>Изменить фото (F4)</source>
        <translation>Change Photo (F4)</translation>
    </message>
    <message>
        <source>Удалить фото (Ctrl+F4)</source>
        <translation>Delete Photo (Ctrl+F4)</translation>
    </message>
    <message>
        <source>Печать адреса с контактами (Ctrl+F7)</source>
        <translation>Print Address with Contacts (Ctrl+F7)</translation>
    </message>
    <message>
        <source>Фильтр по группе адреса (F9)</source>
        <translation>Filter by Address Group (F9)</translation>
    </message>
    <message>
        <source>Передать в Ririvira (Ctrl+F10)</source>
        <translation>Send to Ririvira (Ctrl+F10)</translation>
    </message>
    <message>
        <source>Изменить контакт (Ctrl+F2)</source>
        <translation>Edit Contact (Ctrl+F2)</translation>
    </message>
    <message>
        <source>Написать письмо (Ctrl+F9</source>
        <translation>Write Email (Ctrl+F9</translation>
    </message>
    <message>
        <source>Поиск записей</source>
        <translation>Searching records</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить выбранную запись и все связанные с нею контакты?</source>
        <translation>Do you really want to delete the selected record and all its contacts?</translation>
    </message>
    <message>
        <source>Запись успешно удалена.</source>
        <translation>The record has been deleted.</translation>
    </message>
    <message>
        <source>Эта запись не содержит графического изображения. </source>
        <translation>This record contains no picture. </translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить фотографию учётной записи?</source>
        <translation>Do you really want to delete the photo of this record?</translation>
    </message>
    <message>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <source>Записи отобраны по группе: </source>
        <translation>Records filtered by group: </translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить выбранную запись?</source>
        <translation>Do you really want to delete the selected record?</translation>
    </message>
    <message>
        <source>Список адресов пуст! Для добавления нового контакта необходимо сначала создать адресную запись, с которой будет связан создаваемый контакт. </source>
        <translation>The address list is empty! To add a new contact, first create an address record the new contact will belong to. </translation>
    </message>
    <message>
        <source>Список контактов пуст! Для создания письменного сообщения необходимо выбрать конкретную запись, являющуюся e-mail контактом. </source>
        <translation>The contact list is empty! To write an email, choose a record that is an email contact. </translation>
    </message>
    <message>
        <source>Для создания письменного сообщения необходимо выбрать запись, являющуюся e-mail контактом. </source>
        <translation>To write an email, choose a record that is an email contact. </translation>
    </message>
</context>
<context>
    <name>ArchiveDialog</name>
    <message>
        <source>Путь к файлу резервной копии</source>
        <translation>Backup file path</translation>
    </message>
    <message>
        <source>Выбор файла резервной копии</source>
        <translation>Choose the backup file</translation>
    </message>
    <message>
        <source>&amp;Автоматические резервные копии</source>
        <translation>&amp;Automatic backups</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Размер</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Проверена</source>
        <translation>Checked</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>не прошла проверку</source>
        <translation>failed its check</translation>
    </message>
    <message>
        <source>нет (сделана вручную)</source>
        <translation>no (made by hand)</translation>
    </message>
    <message>
        <source>Прогресс выполнения</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Выполнить</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>AutoBackup</name>
    <message>
        <source>Не удалось создать папку резервных копий %1.</source>
        <translation>Could not create the backup folder %1.</translation>
    </message>
    <message>
        <source>Не удалось переименовать файл %1.</source>
        <translation>Could not rename the file %1.</translation>
    </message>
    <message>
        <source>Пароль автоматических резервных копий не удалось прочитать. Введите его заново в настройках программы, на странице «Резервные копии».</source>
        <translation>The password of the automatic backups could not be read. Enter it again in the program settings, on the &quot;Backups&quot; page.</translation>
    </message>
</context>
<context>
    <name>Backup</name>
    <message>
        <source>Не выбран путь и имя файла резервной копии. Нажмите кнопку выбора пути, выберите каталог размещения копии и укажите имя файла </source>
        <translation>No path and name have been chosen for the backup file. Press the path button, choose the folder for the backup and enter the file name. </translation>
    </message>
    <message>
        <source>Вы не ввели пароль, хотя отметили опцию защиты резервной копии паролем. </source>
        <translation>You entered no password, although you chose to protect the backup with a password. </translation>
    </message>
    <message>
        <source>Файл с таким именем уже существует и будет заменён файлом  новой резервной копии БД. Продолжить?</source>
        <translation>A file with this name already exists and will be replaced by the new database backup. Continue?</translation>
    </message>
    <message>
        <source>Резервное копирование базы данных программы успешно завершено.</source>
        <translation>The program&apos;s database has been backed up.</translation>
    </message>
    <message>
        <source>Резервное копирование базы данных программы не выполнено. </source>
        <translation>The program&apos;s database has not been backed up. </translation>
    </message>
    <message>
        <source>Резервное копирование данных</source>
        <translation>Data Backup</translation>
    </message>
    <message>
        <source>Защищать файл копии паролем</source>
        <translation>Protect the backup file with a password</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Выбор файла для резервной копии</source>
        <translation>Choose the Backup File</translation>
    </message>
    <message>
        <source>Файлы резервных копий (*.zip)</source>
        <translation>Backup files (*.zip)</translation>
    </message>
    <message>
        <source>Файл резервной копии не может находиться в папке данных программы (%1). Выберите другой каталог размещения копии.</source>
        <translation>The backup file cannot be in the program&apos;s data folder (%1). Choose another folder for the backup.</translation>
    </message>
    <message>
        <source>Путь %1 указывает на папку, а не на файл. Укажите имя файла резервной копии.</source>
        <translation>The path %1 is a folder, not a file. Enter the name of the backup file.</translation>
    </message>
</context>
<context>
    <name>BackupJob</name>
    <message>
        <source>Файл резервной копии не может находиться в папке данных %1.</source>
        <translation>The backup file cannot be in the data folder %1.</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1 (папка %2 не существует).</source>
        <translation>Could not write the file %1 (the folder %2 does not exist).</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1 (это папка).</source>
        <translation>Could not write the file %1 (it is a folder).</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1 (%2).</source>
        <translation>Could not write the file %1 (%2).</translation>
    </message>
    <message>
        <source>Не удалось сделать копию базы данных (%1).</source>
        <translation>Could not copy the database (%1).</translation>
    </message>
    <message>
        <source>Не удалось записать файл версии (%1).</source>
        <translation>Could not write the version file (%1).</translation>
    </message>
    <message>
        <source>Не удалось создать папку %1.</source>
        <translation>Could not create the folder %1.</translation>
    </message>
    <message>
        <source>Не удалось создать файл в папке %1 (%2).</source>
        <translation>Could not create a file in the folder %1 (%2).</translation>
    </message>
    <message>
        <source>Резервная копия %1 не прошла проверку: %2.</source>
        <translation>The backup %1 failed its check: %2.</translation>
    </message>
    <message>
        <source>Резервная копия %1 не прошла проверку: база данных в ней повреждена (%2).</source>
        <translation>The backup %1 failed its check: the database in it is damaged (%2).</translation>
    </message>
</context>
<context>
    <name>BackupNotice</name>
    <message>
        <source>Резервное копирование</source>
        <translation>Backup</translation>
    </message>
</context>
<context>
    <name>BackupPass</name>
    <message>
        <source>Пароль резервной копии</source>
        <translation>Backup Password</translation>
    </message>
    <message>
        <source>Пароль хранилища</source>
        <translation>Vault Password</translation>
    </message>
    <message>
        <source>Пароли хранилища в резервной копии зашифрованы другим паролем запуска программы.
Введите пароль, действовавший при создании копии</source>
        <translation>The vault passwords in the backup are encrypted with a different start-up password.
Enter the password that was in use when the backup was made</translation>
    </message>
    <message>
        <source>Пароли хранилища зашифрованы другим паролем запуска программы.
Введите пароль, под которым они были зашифрованы</source>
        <translation>The vault passwords are encrypted with a different start-up password.
Enter the password they were encrypted with</translation>
    </message>
    <message>
        <source>Отмена защиты паролем</source>
        <translation>Turning Password Protection Off</translation>
    </message>
    <message>
        <source>Пароли хранилища будут расшифрованы.
Введите текущий пароль запуска программы</source>
        <translation>The vault&apos;s passwords will be decrypted.
Enter the current start-up password</translation>
    </message>
</context>
<context>
    <name>BackupSchedule</name>
    <message>
        <source>%1 день</source>
        <translation>%1 day</translation>
    </message>
    <message>
        <source>%1 дня</source>
        <translation>%1 days</translation>
    </message>
    <message>
        <source>%1 дней</source>
        <translation>%1 days</translation>
    </message>
    <message>
        <source>Последняя автоматическая резервная копия не создана: %1</source>
        <translation>The last automatic backup was not made: %1</translation>
    </message>
    <message>
        <source>Резервная копия не создавалась %1</source>
        <translation>No backup has been made for %1</translation>
    </message>
</context>
<context>
    <name>BackupSettings</name>
    <message>
        <source>при выходе</source>
        <translation>at exit</translation>
    </message>
    <message>
        <source>ежедневно</source>
        <translation>daily</translation>
    </message>
    <message>
        <source>еженедельно</source>
        <translation>weekly</translation>
    </message>
    <message>
        <source>никогда</source>
        <translation>never</translation>
    </message>
    <message>
        <source>&amp;Автоматически:</source>
        <translation>&amp;Automatically:</translation>
    </message>
    <message>
        <source>&amp;Папка:</source>
        <translation>&amp;Folder:</translation>
    </message>
    <message>
        <source>&amp;Хранить копий:</source>
        <translation>&amp;Backups kept:</translation>
    </message>
    <message>
        <source>П&amp;ароль (необязательно):</source>
        <translation>Pass&amp;word (optional):</translation>
    </message>
    <message>
        <source>Копия делается в фоне при первом запуске дня (недели) или при выходе, проверяется и только тогда заменяет самую старую. Копии, сделанные вручную, не удаляются.</source>
        <translation>The backup is made in the background at the first start of the day (week) or at exit, checked, and only then replaces the oldest one. Backups made by hand are never removed.</translation>
    </message>
    <message>
        <source>пароль нужно ввести заново</source>
        <translation>the password must be entered again</translation>
    </message>
    <message>
        <source>Папка автоматических резервных копий</source>
        <translation>Folder of the automatic backups</translation>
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
    <name>CalendarExportOptions</name>
    <message>
        <source>Экспорт в iCalendar</source>
        <translation>Export to iCalendar</translation>
    </message>
    <message>
        <source>Записи ежедневника:</source>
        <translation>Notebook records:</translation>
    </message>
    <message>
        <source>как &amp;задачи (VTODO)</source>
        <translation>as &amp;to-dos (VTODO)</translation>
    </message>
    <message>
        <source>как &amp;события на весь день (для программ, читающих только события)</source>
        <translation>as all-day &amp;events (for programs that read events only)</translation>
    </message>
    <message>
        <source>&amp;Дни рождения из адресной книги как ежегодные события</source>
        <translation>&amp;Birthdays from the address book as yearly events</translation>
    </message>
</context>
<context>
    <name>ChangePass</name>
    <message>
        <source>Смена пароля</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>Старый пароль</source>
        <translation>Old password</translation>
    </message>
    <message>
        <source>Новый пароль</source>
        <translation>New password</translation>
    </message>
    <message>
        <source>Подтверждение пароля</source>
        <translation>Confirm password</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Введён неверно старый пароль, попробуйте ввести правильно.</source>
        <translation>The old password is wrong, please try again.</translation>
    </message>
    <message>
        <source>Подтверждение пароля не соответствует новому паролю, попробуйте ввести правильно.</source>
        <translation>The confirmation does not match the new password, please try again.</translation>
    </message>
    <message>
        <source>Пароль успешно изменён.</source>
        <translation>The password has been changed.</translation>
    </message>
</context>
<context>
    <name>ConflictDialog</name>
    <message>
        <source>Блокнот</source>
        <translation>Notebook</translation>
    </message>
    <message>
        <source>Сообщения</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Адреса</source>
        <translation>Addresses</translation>
    </message>
    <message>
        <source>Конфликты синхронизации</source>
        <translation>Sync conflicts</translation>
    </message>
    <message>
        <source>Эти записи изменены и здесь, и на сервере. Выберите, какую версию оставить.</source>
        <translation>These items were changed both here and on the server. Choose which version to keep.</translation>
    </message>
    <message>
        <source>&amp;Моя версия:</source>
        <translation>&amp;My version:</translation>
    </message>
    <message>
        <source>Версия на &amp;сервере:</source>
        <translation>&amp;Server&apos;s version:</translation>
    </message>
    <message>
        <source>Оставить мою</source>
        <translation>Keep mine</translation>
    </message>
    <message>
        <source>Взять с сервера</source>
        <translation>Take the server&apos;s</translation>
    </message>
    <message>
        <source>Оставить обе</source>
        <translation>Keep both</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>(удалена здесь)</source>
        <translation>(deleted here)</translation>
    </message>
    <message>
        <source>(удалена на сервере)</source>
        <translation>(deleted on the server)</translation>
    </message>
</context>
<context>
    <name>CrierPage</name>
    <message>
        <source>типу оповещения</source>
        <translation>alert type</translation>
    </message>
    <message>
        <source>дате</source>
        <translation>date</translation>
    </message>
    <message>
        <source>времени</source>
        <translation>time</translation>
    </message>
    <message>
        <source>содержанию</source>
        <translation>text</translation>
    </message>
    <message>
        <source> Тип </source>
        <translation> Type </translation>
    </message>
    <message>
        <source> Дата</source>
        <translation> Date</translation>
    </message>
    <message>
        <source> Время</source>
        <translation> Time</translation>
    </message>
    <message>
        <source> Содержание</source>
        <translation> Content</translation>
    </message>
    <message>
        <source> Поиск сообщения </source>
        <translation> Find Message </translation>
    </message>
    <message>
        <source>Скрыть панель поиска (Ctrl+F5)</source>
        <translation>Hide Search Panel (Ctrl+F5)</translation>
    </message>
    <message>
        <source>Добавить сообщение (F1)</source>
        <translation>Add Message (F1)</translation>
    </message>
    <message>
        <source>Редактировать сообщение (F2)</source>
        <translation>Edit Message (F2)</translation>
    </message>
    <message>
        <source>Удалить сообщение (F3)</source>
        <translation>Delete Message (F3)</translation>
    </message>
    <message>
        <source>Отбор сообщений на текущую дату (F10)</source>
        <translation>Messages for Today (F10)</translation>
    </message>
    <message>
        <source>Поиск сообщения (F5)</source>
        <translation>Find Message (F5)</translation>
    </message>
    <message>
        <source>Установить фильтрацию сообщений (F8)</source>
        <translation>Filter Messages (F8)</translation>
    </message>
    <message>
        <source>Отменить все фильтры (Ctrl+F8)</source>
        <translation>Clear All Filters (Ctrl+F8)</translation>
    </message>
    <message>
        <source>Передать во внешнюю программу для печати и просмотра (F7)</source>
        <translation>Send to an external program for printing and viewing (F7)</translation>
    </message>
    <message>
        <source>Изменить запись (F2)</source>
        <translation>Edit Record (F2)</translation>
    </message>
    <message>
        <source>Удалить запись (F3)</source>
        <translation>Delete Record (F3)</translation>
    </message>
    <message>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить выбранную запись?</source>
        <translation>Do you really want to delete the selected record?</translation>
    </message>
    <message>
        <source>Запись успешно удалена.</source>
        <translation>The record has been deleted.</translation>
    </message>
    <message>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <source>Записи упорядочены по </source>
        <translation>Records sorted by </translation>
    </message>
    <message>
        <source> и по убыванию</source>
        <translation>, descending</translation>
    </message>
    <message>
        <source> и по возрастанию</source>
        <translation>, ascending</translation>
    </message>
</context>
<context>
    <name>CrierRules</name>
    <message>
        <source>Сообщение на </source>
        <translation>Message for </translation>
    </message>
    <message>
        <source>Ежедневное сообщение: </source>
        <translation>Daily message: </translation>
    </message>
    <message>
        <source>Еженедельное сообщение, день недели - </source>
        <translation>Weekly message on </translation>
    </message>
    <message>
        <source>Ежемесячное сообщение на </source>
        <translation>Monthly message on day </translation>
    </message>
    <message>
        <source>-е число</source>
        <translation> of the month</translation>
    </message>
    <message>
        <source>Ежегодное сообщение на </source>
        <translation>Yearly message on </translation>
    </message>
    <message>
        <source>-е </source>
        <translation> </translation>
    </message>
</context>
<context>
    <name>CrierTyDay</name>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Сохранить в PDF…</source>
        <translation>Save as PDF…</translation>
    </message>
    <message>
        <source>Тип </source>
        <translation>Type </translation>
    </message>
    <message>
        <source> Время</source>
        <translation> Time</translation>
    </message>
    <message>
        <source> Содержание</source>
        <translation> Content</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Записи на эту дату отсутствуют!</source>
        <translation>There are no records for this date!</translation>
    </message>
</context>
<context>
    <name>DataBase</name>
    <message>
        <source>Нет набора данных %1</source>
        <translation>No dataset %1</translation>
    </message>
    <message>
        <source>Не удалось открыть базу данных %1: %2</source>
        <translation>Could not open the database %1: %2</translation>
    </message>
    <message>
        <source>Нет соединения с базой данных.</source>
        <translation>No connection to the database.</translation>
    </message>
    <message>
        <source>Файл базы данных %1 не найден: восстановите его из резервной копии, распаковав её архив в папку %2.</source>
        <translation>The database file %1 was not found: restore it from a backup by unpacking the backup archive into the folder %2.</translation>
    </message>
    <message>
        <source>Файл базы данных %1 пуст (0 байт): данные в нём утрачены. Восстановите базу данных из резервной копии, распаковав её архив в папку %2.</source>
        <translation>The database file %1 is empty (0 bytes): its data are lost. Restore the database from a backup by unpacking the backup archive into the folder %2.</translation>
    </message>
</context>
<context>
    <name>Dataset</name>
    <message>
        <source>Нет соединения с базой данных.</source>
        <translation>No connection to the database.</translation>
    </message>
    <message>
        <source>Набор данных %1: в запросе нет поля %2.</source>
        <translation>Dataset %1: the query has no field %2.</translation>
    </message>
</context>
<context>
    <name>DateBox</name>
    <message>
        <source>Календарь</source>
        <translation>Calendar</translation>
    </message>
</context>
<context>
    <name>DavClient</name>
    <message>
        <source>Сервер не принял имя пользователя или пароль: проверьте их в настройках синхронизации.</source>
        <translation>The server did not accept the user name or password: check them in the sync settings.</translation>
    </message>
    <message>
        <source>Запись изменена на сервере после последней синхронизации.</source>
        <translation>The item was changed on the server since the last sync.</translation>
    </message>
    <message>
        <source>На сервере нет адреса %1: проверьте адрес сервера.</source>
        <translation>The server has no address %1: check the server address.</translation>
    </message>
    <message>
        <source>Сервер запретил это действие для этой учётной записи.</source>
        <translation>The server does not allow this for this account.</translation>
    </message>
    <message>
        <source>На сервере не хватает места.</source>
        <translation>The server is out of space.</translation>
    </message>
    <message>
        <source>Сервер ответил ошибкой.</source>
        <translation>The server answered with an error.</translation>
    </message>
    <message>
        <source>Адрес %1 не на сервере синхронизации: запрос не отправлен.</source>
        <translation>The address %1 is not on the sync server: the request was not sent.</translation>
    </message>
    <message>
        <source>Ответ сервера больше %1 МБ: синхронизация прервана.</source>
        <translation>The server&apos;s answer is larger than %1 MB: the sync was stopped.</translation>
    </message>
    <message>
        <source>Сертификат сервера %1 не заверен. Если это ваш сервер, сверьте его отпечаток SHA-256 и примите его: %2</source>
        <translation>The certificate of the server %1 is not trusted. If this is your server, compare its SHA-256 fingerprint and accept it: %2</translation>
    </message>
    <message>
        <source>Сервер %1 не ответил вовремя: проверьте соединение.</source>
        <translation>The server %1 did not answer in time: check the connection.</translation>
    </message>
    <message>
        <source>Не удалось связаться с сервером %1: %2.</source>
        <translation>Could not reach the server %1: %2.</translation>
    </message>
    <message>
        <source>Сервер перенаправил запрос с защищённого соединения на незащищённое: запрос не отправлен.</source>
        <translation>The server redirected the request from a secure connection to an insecure one: the request was not sent.</translation>
    </message>
    <message>
        <source>Сервер перенаправил запрос по неизвестному адресу.</source>
        <translation>The server redirected the request to an unknown address.</translation>
    </message>
    <message>
        <source>Сервер перенаправляет запрос слишком много раз.</source>
        <translation>The server redirects the request too many times.</translation>
    </message>
    <message>
        <source>Ответ сервера не принят: %1.</source>
        <translation>The server&apos;s answer was refused: %1.</translation>
    </message>
    <message>
        <source>Сервер не понимает запросов WebDAV.</source>
        <translation>The server does not understand WebDAV requests.</translation>
    </message>
    <message>
        <source>Сервер больше не знает, что уже было получено.</source>
        <translation>The server no longer knows what was already received.</translation>
    </message>
    <message>
        <source>Сервер назвал адрес учётной записи вне себя.</source>
        <translation>The server named an account address outside itself.</translation>
    </message>
    <message>
        <source>Сервер не назвал адрес учётной записи (current-user-principal).</source>
        <translation>The server did not name the account address (current-user-principal).</translation>
    </message>
    <message>
        <source>Сервер не назвал ни одного места для календарей и адресных книг.</source>
        <translation>The server named no place for calendars and address books.</translation>
    </message>
    <message>
        <source>Сервер отдаёт изменения без конца.</source>
        <translation>The server sends changes without end.</translation>
    </message>
    <message>
        <source>Сервер назвал адрес записи вне себя.</source>
        <translation>The server named an item address outside itself.</translation>
    </message>
    <message>
        <source>Сервер не назвал новую метку синхронизации.</source>
        <translation>The server did not name a new sync token.</translation>
    </message>
</context>
<context>
    <name>DavTransport</name>
    <message>
        <source>Не удалось загрузить модуль синхронизации (%1): %2</source>
        <translation>Could not load the sync module (%1): %2</translation>
    </message>
</context>
<context>
    <name>DavXml</name>
    <message>
        <source>ответ сервера не читается как XML: %1</source>
        <translation>the server&apos;s answer cannot be read as XML: %1</translation>
    </message>
    <message>
        <source>ответ сервера не похож на ответ WebDAV</source>
        <translation>the server&apos;s answer does not look like a WebDAV answer</translation>
    </message>
    <message>
        <source>ответ сервера объявляет тип документа, такие ответы не принимаются</source>
        <translation>the server&apos;s answer declares a document type; such answers are not accepted</translation>
    </message>
    <message>
        <source>ответ сервера вложен слишком глубоко</source>
        <translation>the server&apos;s answer is nested too deeply</translation>
    </message>
    <message>
        <source>значение в ответе сервера слишком длинное</source>
        <translation>a value in the server&apos;s answer is too long</translation>
    </message>
    <message>
        <source>в ответе сервера слишком много записей</source>
        <translation>the server&apos;s answer has too many entries</translation>
    </message>
    <message>
        <source>ответ сервера называет несколько адресов в одной записи</source>
        <translation>the server&apos;s answer names several addresses in one entry</translation>
    </message>
    <message>
        <source>в ответе сервера слишком много свойств</source>
        <translation>the server&apos;s answer has too many properties</translation>
    </message>
    <message>
        <source>в ответе сервера слишком много значений</source>
        <translation>the server&apos;s answer has too many values</translation>
    </message>
</context>
<context>
    <name>DbError</name>
    <message>
        <source>База данных занята другой программой, повторите действие позже</source>
        <translation>The database is in use by another program, please try again later</translation>
    </message>
    <message>
        <source>Недостаточно места на диске</source>
        <translation>Not enough disk space</translation>
    </message>
    <message>
        <source>Ошибка чтения или записи диска</source>
        <translation>Disk read or write error</translation>
    </message>
    <message>
        <source>База данных открыта только для чтения</source>
        <translation>The database is open read-only</translation>
    </message>
    <message>
        <source>Файл базы данных повреждён</source>
        <translation>The database file is damaged</translation>
    </message>
    <message>
        <source>Файл не является базой данных</source>
        <translation>The file is not a database</translation>
    </message>
    <message>
        <source>Не удалось открыть файл базы данных</source>
        <translation>Could not open the database file</translation>
    </message>
    <message>
        <source>Слишком большое значение</source>
        <translation>Value too large</translation>
    </message>
    <message>
        <source>Недостаточно памяти</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>Действие прервано</source>
        <translation>The operation was interrupted</translation>
    </message>
    <message>
        <source>Нет права записи в базу данных %1: разрешите запись в этот файл и в его папку и повторите действие. </source>
        <translation>No permission to write to the database %1: allow writing to this file and its folder, then try again. </translation>
    </message>
    <message>
        <source>Не хватает места на диске для базы данных %1: освободите место и повторите действие. </source>
        <translation>Not enough disk space for the database %1: free some space, then try again. </translation>
    </message>
    <message>
        <source>Ошибка диска при работе с базой данных %1: проверьте диск и повторите действие. </source>
        <translation>A disk error occurred with the database %1: check the disk, then try again. </translation>
    </message>
    <message>
        <source>Файл базы данных %1 повреждён: выполните оптимизацию базы данных или восстановите её из резервной копии. </source>
        <translation>The database file %1 is damaged: optimise the database or restore it from a backup. </translation>
    </message>
    <message>
        <source>Файл %1 не является базой данных программы: восстановите базу данных из резервной копии. </source>
        <translation>The file %1 is not a database of the program: restore the database from a backup. </translation>
    </message>
    <message>
        <source>Файл базы данных %1 недоступен: проверьте, что он и его папка есть и открыты для записи. </source>
        <translation>The database file %1 cannot be reached: check that it and its folder exist and can be written to. </translation>
    </message>
</context>
<context>
    <name>DialogKit</name>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Exchange</name>
    <message>
        <source>Календарь iCalendar (*.ics)</source>
        <translation>iCalendar calendar (*.ics)</translation>
    </message>
    <message>
        <source>vCard 4.0 (*.vcf)</source>
        <translation>vCard 4.0 (*.vcf)</translation>
    </message>
    <message>
        <source>vCard 3.0, для старых телефонов (*.vcf)</source>
        <translation>vCard 3.0, for older phones (*.vcf)</translation>
    </message>
    <message>
        <source>Обмен данными</source>
        <translation>Data Exchange</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Импорт прерывается...</source>
        <translation>Canceling the import...</translation>
    </message>
    <message>
        <source>Файл %1 уже существует. Заменить его?</source>
        <translation>The file %1 already exists. Replace it?</translation>
    </message>
    <message>
        <source> Пропущено: %1, из них с ошибками: %2 — строка %3 файла %4: %5.</source>
        <translation> Skipped: %1, of them with errors: %2 — line %3 of file %4: %5.</translation>
    </message>
    <message>
        <source>Экспорт в iCalendar</source>
        <translation>Export to iCalendar</translation>
    </message>
    <message>
        <source>Запись календаря...</source>
        <translation>Writing the calendar...</translation>
    </message>
    <message>
        <source>Записи ежедневника и сообщения записаны в файл %1.</source>
        <translation>The notebook records and messages have been written to the file %1.</translation>
    </message>
    <message>
        <source>Импорт из iCalendar</source>
        <translation>Import from iCalendar</translation>
    </message>
    <message>
        <source>В папке %2 есть ещё файлы календаря (%1). Импортировать всю папку как один календарь?</source>
        <translation>The folder %2 holds more calendar files (%1). Import the whole folder as one calendar?</translation>
    </message>
    <message>
        <source>Чтение календаря...</source>
        <translation>Reading the calendar...</translation>
    </message>
    <message>
        <source>Импорт завершён. Добавлено: %1; пропущено (не представимо в программе): %2; уже были в программе: %3.</source>
        <translation>Import finished. Added: %1; skipped (cannot be represented in the program): %2; already in the program: %3.</translation>
    </message>
    <message>
        <source>Экспорт адресов в vCard</source>
        <translation>Export Addresses to vCard</translation>
    </message>
    <message>
        <source>Запись карточек...</source>
        <translation>Writing the cards...</translation>
    </message>
    <message>
        <source>Адреса с их контактами записаны в файл %1 (vCard %2).</source>
        <translation>The addresses with their contacts have been written to the file %1 (vCard %2).</translation>
    </message>
    <message>
        <source>Импорт адресов из vCard</source>
        <translation>Import Addresses from vCard</translation>
    </message>
    <message>
        <source>Карточки vCard (*.vcf *.vcard)</source>
        <translation>vCard cards (*.vcf *.vcard)</translation>
    </message>
    <message>
        <source>В папке %2 есть ещё файлы карточек (%1). Импортировать всю папку как одну адресную книгу?</source>
        <translation>The folder %2 holds more card files (%1). Import the whole folder as one address book?</translation>
    </message>
    <message>
        <source>Чтение карточек...</source>
        <translation>Reading the cards...</translation>
    </message>
    <message>
        <source>Импорт завершён. Добавлено адресов: %1; уже были в программе: %2.</source>
        <translation>Import finished. Addresses added: %1; already in the program: %2.</translation>
    </message>
    <message>
        <source>Экспорт прерван. Файл %1 не изменён.</source>
        <translation>Export stopped. The file %1 is unchanged.</translation>
    </message>
    <message>
        <source>Экспорт прерывается...</source>
        <translation>Stopping the export...</translation>
    </message>
</context>
<context>
    <name>FilterCrier</name>
    <message>
        <source>Отбор записей</source>
        <translation>Select Records</translation>
    </message>
    <message>
        <source>Параметры отбора</source>
        <translation>Selection options</translation>
    </message>
    <message>
        <source>Все сообщения</source>
        <translation>All messages</translation>
    </message>
    <message>
        <source>На дату</source>
        <translation>For date</translation>
    </message>
    <message>
        <source>Одноразовые</source>
        <translation>One-time</translation>
    </message>
    <message>
        <source>Ежедневные</source>
        <translation>Daily</translation>
    </message>
    <message>
        <source>Еженедельные</source>
        <translation>Weekly</translation>
    </message>
    <message>
        <source>Ежемесячные</source>
        <translation>Monthly</translation>
    </message>
    <message>
        <source>Ежегодные</source>
        <translation>Yearly</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>День недели</source>
        <translation>Day of week</translation>
    </message>
    <message>
        <source>Число месяца</source>
        <translation>Day of month</translation>
    </message>
    <message>
        <source>Сообщения на </source>
        <translation>Messages for </translation>
    </message>
    <message>
        <source>-е </source>
        <translation> </translation>
    </message>
    <message>
        <source> года, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Все дни</source>
        <translation>All days</translation>
    </message>
    <message>
        <source>Любое число</source>
        <translation>Any day</translation>
    </message>
    <message>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <source>Только одноразовые сообщения</source>
        <translation>One-time messages only</translation>
    </message>
    <message>
        <source>Только ежедневные сообщения</source>
        <translation>Daily messages only</translation>
    </message>
    <message>
        <source>Еженедельные сообщения, </source>
        <translation>Weekly messages, </translation>
    </message>
    <message>
        <source>Ежемесячные сообщения, Любое число</source>
        <translation>Monthly messages, any day</translation>
    </message>
    <message>
        <source>Ежемесячные сообщения, </source>
        <translation>Monthly messages, day </translation>
    </message>
    <message>
        <source>-е число</source>
        <translation> of the month</translation>
    </message>
    <message>
        <source>Только ежегодные сообщения</source>
        <translation>Yearly messages only</translation>
    </message>
    <message>
        <source>Записи на эту дату отсутствуют!</source>
        <translation>There are no records for this date!</translation>
    </message>
    <message>
        <source>Записи этого типа отсутствуют.</source>
        <translation>There are no records of this type.</translation>
    </message>
</context>
<context>
    <name>FilterRecs</name>
    <message>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <source>Отбор записей</source>
        <translation>Select Records</translation>
    </message>
    <message>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <source>Опция выбора  для просмотра всех записей блокнота</source>
        <translation>Option to view all notebook records</translation>
    </message>
    <message>
        <source>На дату</source>
        <translation>For date</translation>
    </message>
    <message>
        <source>Опция выбора записей на указанную дату</source>
        <translation>Option to select records for the given date</translation>
    </message>
    <message>
        <source>В период</source>
        <translation>In period</translation>
    </message>
    <message>
        <source>Опция выбора просмотра записей в интервале дат</source>
        <translation>Option to view records within a date range</translation>
    </message>
    <message>
        <source>По группе</source>
        <translation>By group</translation>
    </message>
    <message>
        <source>Опция выбора просмотра записей по их содержанию</source>
        <translation>Option to view records by their content</translation>
    </message>
    <message>
        <source>По выполнению</source>
        <translation>By completion</translation>
    </message>
    <message>
        <source>Просроченые</source>
        <translation>Overdue</translation>
    </message>
    <message>
        <source>Важные</source>
        <translation>Important</translation>
    </message>
    <message>
        <source> Параметры отбора </source>
        <translation> Selection Options </translation>
    </message>
    <message>
        <source>с</source>
        <translation>from</translation>
    </message>
    <message>
        <source>по</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Выполнено</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Не выполнено</source>
        <translation>Not done</translation>
    </message>
    <message>
        <source>В период с</source>
        <translation>In period from</translation>
    </message>
    <message>
        <source>В период по</source>
        <translation>In period to</translation>
    </message>
    <message>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
    <message>
        <source>«%1» — недопустимая дата!</source>
        <translation>“%1” is not a valid date!</translation>
    </message>
    <message>
        <source>Записи отобраны на дату: </source>
        <translation>Records selected for date: </translation>
    </message>
    <message>
        <source>Записи на эту дату отсутствуют!</source>
        <translation>There are no records for this date!</translation>
    </message>
    <message>
        <source>Записи отфильтрованы в период с </source>
        <translation>Records filtered for the period from </translation>
    </message>
    <message>
        <source> по </source>
        <translation> to </translation>
    </message>
    <message>
        <source>Записи в указанный период  отсутствуют!</source>
        <translation>There are no records in the given period!</translation>
    </message>
    <message>
        <source>Записи отобраны по группе: </source>
        <translation>Records filtered by group: </translation>
    </message>
    <message>
        <source>Записей, принадлежащих группе &quot;</source>
        <translation>No records of the group &quot;</translation>
    </message>
    <message>
        <source>&quot;, не обнаружено!</source>
        <translation>&quot; were found!</translation>
    </message>
    <message>
        <source>Записи отфильтрованы по контролю выполнения: </source>
        <translation>Records filtered by completion: </translation>
    </message>
    <message>
        <source>Записи отобраны по контролю выполнения: Просроченные</source>
        <translation>Records selected by completion: Overdue</translation>
    </message>
    <message>
        <source>Отобраны записи помеченные важными </source>
        <translation>Records marked as important </translation>
    </message>
</context>
<context>
    <name>FilterTel</name>
    <message>
        <source>Отбор записей</source>
        <translation>Select Records</translation>
    </message>
    <message>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <source>По наименованию</source>
        <translation>By name</translation>
    </message>
    <message>
        <source>По описанию</source>
        <translation>By description</translation>
    </message>
    <message>
        <source>По группе</source>
        <translation>By group</translation>
    </message>
    <message>
        <source>По полу</source>
        <translation>By sex</translation>
    </message>
    <message>
        <source>Параметры отбора</source>
        <translation>Selection options</translation>
    </message>
    <message>
        <source>Записи Название или Ф.И.О которых начинается с: </source>
        <translation>Records whose name starts with: </translation>
    </message>
    <message>
        <source>Записей, название или Ф.И.О  которых начинается на комбинацию </source>
        <translation>No records whose name starts with </translation>
    </message>
    <message>
        <source>Записи описания, которых начинается с: </source>
        <translation>Records whose description starts with: </translation>
    </message>
    <message>
        <source>Записей, описание которых начинается на комбинацию </source>
        <translation>No records whose description starts with </translation>
    </message>
    <message>
        <source>Записи по группе: </source>
        <translation>Records of the group: </translation>
    </message>
    <message>
        <source>Записей, принадлежащих группе </source>
        <translation>No records of the group </translation>
    </message>
    <message>
        <source>Записи по полу: </source>
        <translation>Records by sex: </translation>
    </message>
    <message>
        <source>Записей, пол которых указан как </source>
        <translation>No records whose sex is </translation>
    </message>
    <message>
        <source>&quot;, не обнаружено!</source>
        <translation>&quot; were found!</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>Название закладки </source>
        <translation>Bookmark name </translation>
    </message>
    <message>
        <source>Запись успешно добавлена.</source>
        <translation>The record has been added.</translation>
    </message>
    <message>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
    <message>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
    <message>
        <source>Записи отобраны по закладке: </source>
        <translation>Records selected by bookmark: </translation>
    </message>
</context>
<context>
    <name>FolderLinksPage</name>
    <message>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <source>Записи отобраны по закладке: </source>
        <translation>Records selected by bookmark: </translation>
    </message>
    <message>
        <source> Закладки</source>
        <translation> Bookmarks</translation>
    </message>
    <message>
        <source> Ссылки</source>
        <translation> Links</translation>
    </message>
    <message>
        <source>Добавить закладку (F1)</source>
        <translation>Add Bookmark (F1)</translation>
    </message>
    <message>
        <source>Редактировать закладку (F2)</source>
        <translation>Edit Bookmark (F2)</translation>
    </message>
    <message>
        <source>Удалить закладку (F3)</source>
        <translation>Delete Bookmark (F3)</translation>
    </message>
    <message>
        <source>Добавить ссылку (Ctrl+F1)</source>
        <translation>Add Link (Ctrl+F1)</translation>
    </message>
    <message>
        <source>Добавить ссылку(Ctrl+F1)</source>
        <translation>Add Link(Ctrl+F1)</translation>
    </message>
    <message>
        <source>Редактировать ссылку (Ctrl+F2)</source>
        <translation>Edit Link (Ctrl+F2)</translation>
    </message>
    <message>
        <source>Редактировать ссылку (Ctrl+2)</source>
        <translation>Edit Link (Ctrl+2)</translation>
    </message>
    <message>
        <source>Удалить ссылку (CTRL+F3)</source>
        <translation>Delete Link (CTRL+F3)</translation>
    </message>
    <message>
        <source>Удалить ссылку (Ctrl+F3)</source>
        <translation>Delete Link (Ctrl+F3)</translation>
    </message>
    <message>
        <source>Перейти по ссылке (Ctrl+Enter)</source>
        <translation>Follow Link (Ctrl+Enter)</translation>
    </message>
    <message>
        <source>Открыть документ \Запустить программу (Ctrl+Enter)</source>
        <translation>Open Document / Run Program (Ctrl+Enter)</translation>
    </message>
    <message>
        <source>Изменить ссылку (Ctrl+F2)</source>
        <translation>Edit Link (Ctrl+F2)</translation>
    </message>
    <message>
        <source>Открыть документ\Запустить программу (Ctrl+Enter)</source>
        <translation>Open Document/Run Program (Ctrl+Enter)</translation>
    </message>
    <message>
        <source>%1
Файл не найден</source>
        <translation>%1
File not found</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить выбранную закладку и все связанные с нею ссылки?</source>
        <translation>Do you really want to delete the selected bookmark and all its links?</translation>
    </message>
    <message>
        <source>Запись успешно удалена.</source>
        <translation>The record has been deleted.</translation>
    </message>
    <message>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <source>Список закладок пуст! Для создания ссылки необходимо создать закладку которой будет принадлежать создаваемая ссылка. </source>
        <translation>The bookmark list is empty! To create a link, first create the bookmark the new link will belong to. </translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить выбранную запись?</source>
        <translation>Do you really want to delete the selected record?</translation>
    </message>
</context>
<context>
    <name>GetPassword</name>
    <message>
        <source>Ввод пароля</source>
        <translation>Enter Password</translation>
    </message>
    <message>
        <source>Данная резервная копия защишена паролем, введите пароль:</source>
        <translation>This backup is protected with a password, enter the password:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
</context>
<context>
    <name>ICal</name>
    <message>
        <source>Не удалось открыть файл %1: %2</source>
        <translation>Could not open the file %1: %2</translation>
    </message>
    <message>
        <source>Файл %1 слишком велик для импорта.</source>
        <translation>The file %1 is too large to import.</translation>
    </message>
    <message>
        <source>В папке %1 нет файлов календаря (*.ics).</source>
        <translation>The folder %1 holds no calendar files (*.ics).</translation>
    </message>
    <message>
        <source>Импорт календаря %1 прерван. Ничего не изменено.</source>
        <translation>The import of the calendar %1 was canceled. Nothing was changed.</translation>
    </message>
    <message>
        <source>в строке нулевой байт</source>
        <translation>null byte in the line</translation>
    </message>
    <message>
        <source>строка не является свойством iCalendar</source>
        <translation>the line is not an iCalendar property</translation>
    </message>
    <message>
        <source>файл не начинается с BEGIN:VCALENDAR</source>
        <translation>the file does not begin with BEGIN:VCALENDAR</translation>
    </message>
    <message>
        <source>строка длиннее %1 МБ</source>
        <translation>a line longer than %1 MB</translation>
    </message>
    <message>
        <source>слишком глубокая вложенность разделов</source>
        <translation>sections nested too deep</translation>
    </message>
    <message>
        <source>«END:%1» не закрывает открытый раздел</source>
        <translation>&quot;END:%1&quot; does not close the open section</translation>
    </message>
    <message>
        <source>свойство вне раздела BEGIN:VCALENDAR</source>
        <translation>property outside the BEGIN:VCALENDAR section</translation>
    </message>
    <message>
        <source>больше %1 свойств в одном элементе</source>
        <translation>more than %1 properties in one item</translation>
    </message>
    <message>
        <source>больше %1 правил повторения в одном элементе</source>
        <translation>more than %1 recurrence rules in one item</translation>
    </message>
    <message>
        <source>правило часового пояса не ежегодное</source>
        <translation>a time zone rule that is not yearly</translation>
    </message>
    <message>
        <source>раздел %1 не закрыт</source>
        <translation>section %1 is not closed</translation>
    </message>
    <message>
        <source>в файле нет календаря</source>
        <translation>the file contains no calendar</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>День рождения: %1</source>
        <translation>Birthday: %1</translation>
    </message>
    <message>
        <source>Файл %1 не является календарём iCalendar: строка %2, %3. Ничего не изменено.</source>
        <translation>The file %1 is not an iCalendar calendar: line %2, %3. Nothing has been changed.</translation>
    </message>
</context>
<context>
    <name>InfoPage</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Русская редакция</source>
        <translation>English Edition</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Quillmere 7 Про</source>
        <translation>Quillmere 7 Pro</translation>
    </message>
</context>
<context>
    <name>InputPass</name>
    <message>
        <source>Ввод пароля</source>
        <translation>Enter Password</translation>
    </message>
    <message>
        <source>Введите пароль</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>Неверный пароль! Попробуйте ввести правильно.</source>
        <translation>Wrong password! Please try again.</translation>
    </message>
</context>
<context>
    <name>Installer</name>
    <message>
        <source>Не найден ресурс %1</source>
        <translation>Resource not found: %1</translation>
    </message>
    <message>
        <source>Файл %1 уже существует</source>
        <translation>The file %1 already exists</translation>
    </message>
    <message>
        <source>Не удалось записать %1</source>
        <translation>Could not write %1</translation>
    </message>
    <message>
        <source>Не удалось создать папку данных %1</source>
        <translation>Could not create the data folder %1</translation>
    </message>
    <message>
        <source>Файл базы данных %1 пуст (0 байт), и его не удалось переименовать: %2. Восстановите базу данных из резервной копии.</source>
        <translation>The database file %1 is empty (0 bytes) and could not be renamed: %2. Restore the database from a backup.</translation>
    </message>
</context>
<context>
    <name>Items</name>
    <message>
        <source>Не календарь iCalendar: строка %1, %2.</source>
        <translation>Not an iCalendar calendar: line %1, %2.</translation>
    </message>
    <message>
        <source>Запись не прочитана: строка %1, %2.</source>
        <translation>The record could not be read: line %1, %2.</translation>
    </message>
    <message>
        <source>В календаре нет ни дела, ни события.</source>
        <translation>The calendar holds neither a to-do nor an event.</translation>
    </message>
    <message>
        <source>В календаре нет события.</source>
        <translation>The calendar holds no event.</translation>
    </message>
    <message>
        <source>Событие не прочитано.</source>
        <translation>The event could not be read.</translation>
    </message>
    <message>
        <source>Повторение события не из тех, что знает Рирур.</source>
        <translation>The event repeats in a way Rirur does not know.</translation>
    </message>
    <message>
        <source>Не карточка vCard: строка %1, %2.</source>
        <translation>Not a vCard: line %1, %2.</translation>
    </message>
    <message>
        <source>Не карточка vCard.</source>
        <translation>Not a vCard.</translation>
    </message>
    <message>
        <source>Карточка не прочитана: строка %1, %2.</source>
        <translation>The card could not be read: line %1, %2.</translation>
    </message>
    <message>
        <source>Строки %1 нет в базе данных.</source>
        <translation>Row %1 is not in the database.</translation>
    </message>
    <message>
        <source>Дата: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>Время: %1</source>
        <translation>Time: %1</translation>
    </message>
    <message>
        <source>Текст: %1</source>
        <translation>Text: %1</translation>
    </message>
    <message>
        <source>Группа: %1</source>
        <translation>Group: %1</translation>
    </message>
    <message>
        <source>Состояние: %1</source>
        <translation>State: %1</translation>
    </message>
    <message>
        <source>Выполнено</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Без состояния</source>
        <translation>No state</translation>
    </message>
    <message>
        <source>В работе</source>
        <translation>In progress</translation>
    </message>
    <message>
        <source>Важная</source>
        <translation>Important</translation>
    </message>
    <message>
        <source>Когда: %1%2, %3</source>
        <translation>When: %1%2, %3</translation>
    </message>
    <message>
        <source>Имя: %1</source>
        <translation>Name: %1</translation>
    </message>
    <message>
        <source>День рождения: %1</source>
        <translation>Birthday: %1</translation>
    </message>
    <message>
        <source>Примечание: %1</source>
        <translation>Note: %1</translation>
    </message>
    <message>
        <source>Фотография: %1 байт</source>
        <translation>Photo: %1 bytes</translation>
    </message>
</context>
<context>
    <name>KeePass</name>
    <message>
        <source>пароли файла зашифрованы (защищённые поля): сохраните его из программы без защиты полей</source>
        <translation>the file&apos;s passwords are encrypted (protected fields): save it from the other program without field protection</translation>
    </message>
    <message>
        <source>файл не в формате KeePass XML: %1 (строка %2)</source>
        <translation>the file is not in the KeePass XML format: %1 (line %2)</translation>
    </message>
    <message>
        <source>файл не в формате KeePass XML</source>
        <translation>the file is not in the KeePass XML format</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>в первой строке файла нет столбцов &quot;Title&quot; и &quot;Password&quot;</source>
        <translation>the first line of the file has no &quot;Title&quot; and &quot;Password&quot; columns</translation>
    </message>
    <message>
        <source>пароль записи «%1» не удаётся прочитать</source>
        <translation>the password of the record &quot;%1&quot; cannot be read</translation>
    </message>
    <message>
        <source>хранилище паролей не открыто паролем запуска</source>
        <translation>the password vault is not opened by the start-up password</translation>
    </message>
    <message>
        <source>не удалось зашифровать пароль записи «%1»</source>
        <translation>the password of the record &quot;%1&quot; could not be encrypted</translation>
    </message>
</context>
<context>
    <name>Keychain</name>
    <message>
        <source>Не удалось загрузить модуль хранилища паролей (%1): %2</source>
        <translation>Could not load the secret store module (%1): %2</translation>
    </message>
</context>
<context>
    <name>KindDialog</name>
    <message>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <source>Редактирование групп адресов</source>
        <translation>Edit Address Groups</translation>
    </message>
    <message>
        <source>Наименование группы</source>
        <translation>Group name</translation>
    </message>
    <message>
        <source>Редактирование вида контактов</source>
        <translation>Edit Contact Kinds</translation>
    </message>
    <message>
        <source>Наименование контакта</source>
        <translation>Contact name</translation>
    </message>
    <message>
        <source>Невозможно удалить указанный вид, так как он содержит связанные с ним записи контактов в адресной книге. Необходимо сначала удалить эти контакты или переопределить их тип.</source>
        <translation>The kind cannot be deleted because contacts in the address book use it. First delete these contacts or change their kind.</translation>
    </message>
</context>
<context>
    <name>LazyLibrary</name>
    <message>
        <source>библиотеку архивов zip</source>
        <translation>the zip archive library</translation>
    </message>
    <message>
        <source>библиотеку календарей iCalendar</source>
        <translation>the iCalendar calendar library</translation>
    </message>
    <message>
        <source>Не удалось загрузить %1 (%2): %3</source>
        <translation>Could not load %1 (%2): %3</translation>
    </message>
    <message>
        <source>нет сведений</source>
        <translation>no details</translation>
    </message>
    <message>
        <source>библиотеку оценки надёжности паролей</source>
        <translation>the password strength library</translation>
    </message>
</context>
<context>
    <name>LinkDialog</name>
    <message>
        <source>Запись успешно добавлена.</source>
        <translation>The record has been added.</translation>
    </message>
    <message>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
    <message>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
</context>
<context>
    <name>Logoform</name>
    <message>
        <source>Загрузка программы</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Quillmere 7 Про</source>
        <translation>Quillmere 7 Pro</translation>
    </message>
    <message>
        <source>Русская редакция</source>
        <translation>English Edition</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Автоматическая резервная копия не создана. %1</source>
        <translation>The automatic backup was not made. %1</translation>
    </message>
    <message>
        <source>Не удалось открыть страницу: на компьютере не выбран обозреватель Интернета.</source>
        <translation>Could not open the page: no web browser is set on this computer.</translation>
    </message>
    <message>
        <source>Ежедневник</source>
        <translation>Notebook</translation>
    </message>
    <message>
        <source>Адреса и Контакты</source>
        <translation>Addresses and Contacts</translation>
    </message>
    <message>
        <source>Ririvira</source>
        <translation>Ririvira</translation>
    </message>
    <message>
        <source>Ссылки Интернета</source>
        <translation>Internet Links</translation>
    </message>
    <message>
        <source>Программы и Документы</source>
        <translation>Programs and Documents</translation>
    </message>
    <message>
        <source>Пароли</source>
        <translation>Passwords</translation>
    </message>
    <message>
        <source>Компонент:</source>
        <translation>Component:</translation>
    </message>
    <message>
        <source>Статус:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Quillmere 7 Про</source>
        <translation>Quillmere 7 Pro</translation>
    </message>
    <message>
        <source>З&amp;адачи</source>
        <translation>&amp;Tasks</translation>
    </message>
    <message>
        <source>Е&amp;жедневник (Alt+л)</source>
        <translation>&amp;Notebook (Alt+N)</translation>
    </message>
    <message>
        <source>А&amp;дреса и Контакты (Alt+д)</source>
        <translation>&amp;Addresses and Contacts (Alt+A)</translation>
    </message>
    <message>
        <source>Гла&amp;шатай (Alt+ш)</source>
        <translation>&amp;Ririvira (Alt+R)</translation>
    </message>
    <message>
        <source>С&amp;сылки Интернета  (Alt+c)</source>
        <translation>Internet &amp;Links (Alt+L)</translation>
    </message>
    <message>
        <source>П&amp;рограммы и Документы (Alt+р)</source>
        <translation>&amp;Programs and Documents (Alt+P)</translation>
    </message>
    <message>
        <source>Парол&amp;и (Alt+и)</source>
        <translation>Pass&amp;words (Alt+W)</translation>
    </message>
    <message>
        <source>Выход из программы (Alt+F4)</source>
        <translation>Exit (Alt+F4)</translation>
    </message>
    <message>
        <source>Инстр&amp;ументы</source>
        <translation>T&amp;ools</translation>
    </message>
    <message>
        <source>Р&amp;езервное копирование (Alt+e)</source>
        <translation>&amp;Backup (Alt+B)</translation>
    </message>
    <message>
        <source>В&amp;осстановление данных (Alt+o)</source>
        <translation>&amp;Restore Data (Alt+R)</translation>
    </message>
    <message>
        <source>Оп&amp;тимизация базы данных (Alt+т)</source>
        <translation>&amp;Optimize Database (Alt+O)</translation>
    </message>
    <message>
        <source>Смена парол&amp;я  (Alt+я)</source>
        <translation>Change Pass&amp;word (Alt+W)</translation>
    </message>
    <message>
        <source>Настро&amp;йки программы (Alt+й)</source>
        <translation>Program &amp;Settings (Alt+S)</translation>
    </message>
    <message>
        <source>Экспорт в iCalendar...</source>
        <translation>Export to iCalendar...</translation>
    </message>
    <message>
        <source>Импорт из iCalendar...</source>
        <translation>Import from iCalendar...</translation>
    </message>
    <message>
        <source>Экспорт адресов в vCard...</source>
        <translation>Export Addresses to vCard...</translation>
    </message>
    <message>
        <source>Импорт адресов из vCard...</source>
        <translation>Import Addresses from vCard...</translation>
    </message>
    <message>
        <source>&amp;Дополнительно</source>
        <translation>&amp;Extras</translation>
    </message>
    <message>
        <source>Написать письмо</source>
        <translation>Write Email</translation>
    </message>
    <message>
        <source>Не удалось открыть программу для писем: на компьютере не выбрана почтовая программа.</source>
        <translation>Could not open an email program: no email program is set on this computer.</translation>
    </message>
    <message>
        <source>Не удалось запустить программу «%1».</source>
        <translation>Could not start the program “%1”.</translation>
    </message>
    <message>
        <source>Калькулятор</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>Калькулятор не найден на этом компьютере.</source>
        <translation>No calculator found on this computer.</translation>
    </message>
    <message>
        <source>Текстовый редактор &quot;Блокнот&quot;</source>
        <translation>Text Editor &quot;Notepad&quot;</translation>
    </message>
    <message>
        <source>Текстовый редактор не найден на этом компьютере.</source>
        <translation>No text editor found on this computer.</translation>
    </message>
    <message>
        <source>Графический редактор &quot;Paint&quot;</source>
        <translation>Graphics Editor &quot;Paint&quot;</translation>
    </message>
    <message>
        <source>Графический редактор не найден на этом компьютере.</source>
        <translation>No graphics editor found on this computer.</translation>
    </message>
    <message>
        <source>Помо&amp;щь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>О про&amp;грамме (Alt+г)</source>
        <translation>&amp;About (Alt+A)</translation>
    </message>
    <message>
        <source>&amp;Помощь (Alt+П)</source>
        <translation>&amp;Help (Alt+H)</translation>
    </message>
    <message>
        <source>Домашняя страни&amp;ца (Alt+ц)</source>
        <translation>Home &amp;Page (Alt+P)</translation>
    </message>
    <message>
        <source>Форум поддержки (Alt+б)</source>
        <translation>Support &amp;Forum (Alt+F)</translation>
    </message>
    <message>
        <source>Блокнот</source>
        <translation>Notebook</translation>
    </message>
    <message>
        <source>Сообщения на сегодня</source>
        <translation>Today&apos;s Messages</translation>
    </message>
    <message>
        <source>Настройки программы</source>
        <translation>Program Settings</translation>
    </message>
    <message>
        <source>Домашняя страница</source>
        <translation>Home Page</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Выход из программы</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>В блокноте есть записи на текущую дату. Открыть блокнот с группировкой записей на сегодняшнюю дату?</source>
        <translation>The notebook has records for today. Open the notebook with today&apos;s records?</translation>
    </message>
    <message>
        <source>Заблокировать хранилище паролей</source>
        <translation>Lock the Password Vault</translation>
    </message>
    <message>
        <source>Хранилище паролей не зашифровано: его блокировка действует, пока запуск программы защищён паролем (Настройки программы).</source>
        <translation>The password vault is not encrypted: it can be locked while the program&apos;s start is protected by a password (Program Settings).</translation>
    </message>
    <message>
        <source>Экспорт хранилища паролей в KeePass...</source>
        <translation>Export the Password Vault to KeePass...</translation>
    </message>
    <message>
        <source>Импорт в хранилище паролей из KeePass...</source>
        <translation>Import into the Password Vault from KeePass...</translation>
    </message>
    <message>
        <source>Синхронизация…</source>
        <translation>Sync…</translation>
    </message>
    <message>
        <source>Синхронизировать сейчас</source>
        <translation>Sync now</translation>
    </message>
    <message>
        <source>Синхронизировать сейчас (F12)</source>
        <translation>Sync now (F12)</translation>
    </message>
</context>
<context>
    <name>Msg</name>
    <message>
        <source>Ошибочное действие</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Подтверждение</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>NameListDialog</name>
    <message>
        <source>Это название нельзя редактировать, так как это служебная группа, объединяющая записи не входящие ни в одну группу.</source>
        <translation>This name cannot be edited: it is a service group that holds the records belonging to no other group.</translation>
    </message>
    <message>
        <source>Это название нельзя удалять, так как это служебная группа, объединяющая все записи не входящие ни в одну группу.</source>
        <translation>This name cannot be deleted: it is a service group that holds all records belonging to no other group.</translation>
    </message>
    <message>
        <source>Невозможно удалить указанную группу, так как она содержит связанные с нею записи . Необходимо сначала удалить эти записи или переместить их в другую группу.</source>
        <translation>The group cannot be deleted because it contains records. First delete these records or move them to another group.</translation>
    </message>
    <message>
        <source>Добавить группу</source>
        <translation>Add Group</translation>
    </message>
    <message>
        <source>Удалить группу</source>
        <translation>Delete Group</translation>
    </message>
    <message>
        <source>Редактировать наименование группы</source>
        <translation>Rename Group</translation>
    </message>
    <message>
        <source>Сохранить изменения</source>
        <translation>Save Changes</translation>
    </message>
    <message>
        <source>Запись успешно сохранена.</source>
        <translation>The record has been saved.</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить выбранную запись?</source>
        <translation>Do you really want to delete the selected record?</translation>
    </message>
    <message>
        <source>Запись успешно удалена.</source>
        <translation>The record has been deleted.</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Удалить  </source>
        <translation>Delete  </translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>Names</name>
    <message>
        <source>Воскресенье</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Понедельник</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Вторник</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Среду</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Четверг</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Не контролируется</source>
        <translation>Not controlled</translation>
    </message>
    <message>
        <source>В работе</source>
        <translation>In progress</translation>
    </message>
    <message>
        <source>Выполнено</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Просрочено</source>
        <translation>Overdue</translation>
    </message>
    <message>
        <source>Одноразовое</source>
        <translation>One-time</translation>
    </message>
    <message>
        <source>Ежедневное</source>
        <translation>Daily</translation>
    </message>
    <message>
        <source>Еженедельное</source>
        <translation>Weekly</translation>
    </message>
    <message>
        <source>Ежемесячное</source>
        <translation>Monthly</translation>
    </message>
    <message>
        <source>Ежегодное</source>
        <translation>Yearly</translation>
    </message>
    <message>
        <source>Без группы</source>
        <translation>No group</translation>
    </message>
    <message>
        <source>Отсутствует</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Телефон</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Мобильный</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Почтовый адрес</source>
        <translation>Postal Address</translation>
    </message>
    <message>
        <source>Сайт</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Среда</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Пятница</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Суббота</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Пятницу</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Субботу</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Января</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Февраля</source>
        <translation>February</translation>
    </message>
    <message>
        <source>Марта</source>
        <translation>March</translation>
    </message>
    <message>
        <source>Апреля</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Мая</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Июня</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Июля</source>
        <translation>July</translation>
    </message>
    <message>
        <source>Августа</source>
        <translation>August</translation>
    </message>
    <message>
        <source>Сентября</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Октября</source>
        <translation>October</translation>
    </message>
    <message>
        <source>Ноября</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Декабря</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Не требуется</source>
        <translation>Not specified</translation>
    </message>
    <message>
        <source>Мужчина</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>Женщина</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>%1-го числа</source>
        <translation>Day %1</translation>
    </message>
    <message>
        <source>%1-е %2</source>
        <translation>%2 %1</translation>
    </message>
</context>
<context>
    <name>NotebookPage</name>
    <message>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source> Дата</source>
        <translation> Date</translation>
    </message>
    <message>
        <source> Время</source>
        <translation> Time</translation>
    </message>
    <message>
        <source> Контроль</source>
        <translation> Status</translation>
    </message>
    <message>
        <source> Содержание записи</source>
        <translation> Record Text</translation>
    </message>
    <message>
        <source>Календарь</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Редактор групп записей (F6)</source>
        <translation>Record Group Editor (F6)</translation>
    </message>
    <message>
        <source>Добавить запись (F1)</source>
        <translation>Add Record (F1)</translation>
    </message>
    <message>
        <source>Редактировать запись (F2)</source>
        <translation>Edit Record (F2)</translation>
    </message>
    <message>
        <source>Удалить запись (F3)</source>
        <translation>Delete Record (F3)</translation>
    </message>
    <message>
        <source>Пометить запись как выполненную (F4)</source>
        <translation>Mark Record as Done (F4)</translation>
    </message>
    <message>
        <source>Поиск записи (F5)</source>
        <translation>Find Record (F5)</translation>
    </message>
    <message>
        <source>Установить фильтрацию записей (F8)</source>
        <translation>Filter Records (F8)</translation>
    </message>
    <message>
        <source>Отменить все фильтры (Ctrl+F8)</source>
        <translation>Clear All Filters (Ctrl+F8)</translation>
    </message>
    <message>
        <source>Фильтр по активной группе (F9)</source>
        <translation>Filter by Active Group (F9)</translation>
    </message>
    <message>
        <source>Отбор записей на текущую дату (F10)</source>
        <translation>Records for Today (F10)</translation>
    </message>
    <message>
        <source>Отобрать просроченные записи (F11)</source>
        <translation>Overdue Records (F11)</translation>
    </message>
    <message>
        <source>Отобрать важные записи (Ctrl+F11)</source>
        <translation>Important Records (Ctrl+F11)</translation>
    </message>
    <message>
        <source>Передать во внешнюю программу для печати и просмотра (F7)</source>
        <translation>Send to an external program for printing and viewing (F7)</translation>
    </message>
    <message>
        <source>Календарь (Ctrl+F9)</source>
        <translation>Calendar (Ctrl+F9)</translation>
    </message>
    <message>
        <source>Передать  в глашатай</source>
        <translation>Send to Ririvira</translation>
    </message>
    <message>
        <source>Скрыть панель поиска (Ctrl+F5)</source>
        <translation>Hide Search Panel (Ctrl+F5)</translation>
    </message>
    <message>
        <source>Изменить запись (F2)</source>
        <translation>Edit Record (F2)</translation>
    </message>
    <message>
        <source>Пометить выполненной (F4)</source>
        <translation>Mark as Done (F4)</translation>
    </message>
    <message>
        <source>Фильтр по группе записи (F9)</source>
        <translation>Filter by Record Group (F9)</translation>
    </message>
    <message>
        <source>Передать в Ririvira (Ctrl+F10)</source>
        <translation>Send to Ririvira (Ctrl+F10)</translation>
    </message>
    <message>
        <source> Поиск записи по содержанию </source>
        <translation> Search Records by Text </translation>
    </message>
    <message>
        <source>Записи отобраны на текущую дату</source>
        <translation>Records selected for today</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить выбранную запись?</source>
        <translation>Do you really want to delete the selected record?</translation>
    </message>
    <message>
        <source>Запись успешно удалена.</source>
        <translation>The record has been deleted.</translation>
    </message>
    <message>
        <source>Запись уже помечена как выполненная! </source>
        <translation>The record is already marked as done! </translation>
    </message>
    <message>
        <source>Вы действительно хотите выбранную запись пометить как выполненную?</source>
        <translation>Do you really want to mark the selected record as done?</translation>
    </message>
    <message>
        <source>Запись успешно помечена как выполненная.</source>
        <translation>The record has been marked as done.</translation>
    </message>
    <message>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <source>Записи отобраны по группе: </source>
        <translation>Records filtered by group: </translation>
    </message>
    <message>
        <source>Записи отобраны на дату: </source>
        <translation>Records selected for date: </translation>
    </message>
    <message>
        <source>Записи на эту дату отсутствуют!</source>
        <translation>There are no records for this date!</translation>
    </message>
    <message>
        <source>Записи на дату </source>
        <translation>There are no records for </translation>
    </message>
    <message>
        <source> отсутствуют. Создать новую запись на эту дату?</source>
        <translation>. Create a new record for this date?</translation>
    </message>
    <message>
        <source>Записи отобраны по контролю выполнения: Просроченные</source>
        <translation>Records selected by completion: Overdue</translation>
    </message>
    <message>
        <source>Отобраны записи помеченные важными </source>
        <translation>Records marked as important </translation>
    </message>
    <message>
        <source>Записи упорядочены по группе</source>
        <translation>Records sorted by group</translation>
    </message>
    <message>
        <source>Записи упорядочены по дате</source>
        <translation>Records sorted by date</translation>
    </message>
    <message>
        <source>Записи упорядочены по времени</source>
        <translation>Records sorted by time</translation>
    </message>
    <message>
        <source>Записи упорядочены по состоянию контроля выполнения</source>
        <translation>Records sorted by completion status</translation>
    </message>
    <message>
        <source>Записи упорядочены по содержанию</source>
        <translation>Records sorted by text</translation>
    </message>
    <message>
        <source> и по убыванию</source>
        <translation>, descending</translation>
    </message>
    <message>
        <source> и по возрастанию</source>
        <translation>, ascending</translation>
    </message>
</context>
<context>
    <name>OldImport</name>
    <message>
        <source>Таблица %1 прежней версии, запись %2: %3. Данные программы остались без изменений.</source>
        <translation>Table %1 of the earlier version, record %2: %3. The program&apos;s data has not been changed.</translation>
    </message>
    <message>
        <source>«%1» в поле %2 не является датой</source>
        <translation>“%1” in the field %2 is not a date</translation>
    </message>
    <message>
        <source>«%1» в поле %2 не является временем</source>
        <translation>“%1” in the field %2 is not a time</translation>
    </message>
    <message>
        <source>«%1» в поле Data не содержит числа перед «-»</source>
        <translation>“%1” in the field Data has no number before “-”</translation>
    </message>
    <message>
        <source> Данные программы остались без изменений.</source>
        <translation> The program&apos;s data has not been changed.</translation>
    </message>
    <message>
        <source>«%1» в поле Data не является названием дня недели</source>
        <translation>“%1” in the field Data is not the name of a weekday</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Сохранить в PDF…</source>
        <translation>Save as PDF…</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Скрыть панель поиска (Ctrl+F5)</source>
        <translation>Hide Search Panel (Ctrl+F5)</translation>
    </message>
    <message>
        <source>Поиск записей</source>
        <translation>Searching records</translation>
    </message>
    <message>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
</context>
<context>
    <name>ParadoxTable</name>
    <message>
        <source>Таблица %1 прежней версии повреждена: %2.</source>
        <translation>Table %1 of the earlier version is damaged: %2.</translation>
    </message>
    <message>
        <source>ссылка за пределы файла значений</source>
        <translation>a reference beyond the end of the value file</translation>
    </message>
    <message>
        <source>неверный блок значения</source>
        <translation>invalid value block</translation>
    </message>
    <message>
        <source>значение обрезано</source>
        <translation>the value is cut short</translation>
    </message>
    <message>
        <source>неверный блок значений</source>
        <translation>invalid block of values</translation>
    </message>
    <message>
        <source>неверная запись блока значений</source>
        <translation>invalid entry in the block of values</translation>
    </message>
    <message>
        <source>Не удалось открыть таблицу %1 прежней версии: %2</source>
        <translation>Could not open the table %1 of the earlier version: %2</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>файл короче заголовка</source>
        <translation>the file is shorter than its header</translation>
    </message>
    <message>
        <source>это не таблица данных</source>
        <translation>it is not a data table</translation>
    </message>
    <message>
        <source>неверный заголовок</source>
        <translation>invalid header</translation>
    </message>
    <message>
        <source>неверный размер блока</source>
        <translation>invalid block size</translation>
    </message>
    <message>
        <source>описание полей не помещается в заголовок</source>
        <translation>the field descriptions do not fit in the header</translation>
    </message>
    <message>
        <source>поле нулевой длины</source>
        <translation>a field of zero length</translation>
    </message>
    <message>
        <source>длина записи не равна сумме длин полей</source>
        <translation>the record length is not the sum of the field lengths</translation>
    </message>
    <message>
        <source>неверные имена полей</source>
        <translation>invalid field names</translation>
    </message>
    <message>
        <source>неверная цепочка блоков</source>
        <translation>invalid chain of blocks</translation>
    </message>
    <message>
        <source>неверное число записей в блоке</source>
        <translation>invalid number of records in a block</translation>
    </message>
    <message>
        <source>неверное поле значения</source>
        <translation>invalid value field</translation>
    </message>
    <message>
        <source>неверная длина значения</source>
        <translation>invalid value length</translation>
    </message>
    <message>
        <source>записей больше, чем указано в заголовке</source>
        <translation>more records than the header says</translation>
    </message>
    <message>
        <source>такого файла нет в резервной копии</source>
        <translation>the backup has no such file</translation>
    </message>
    <message>
        <source>файл недоступен для чтения, проверьте права на него</source>
        <translation>the file cannot be read, check its permissions</translation>
    </message>
    <message>
        <source>Таблица %1 прежней версии записана в кодовой странице %2, которую программа не читает (читаются 866 и 1251). Сохраните таблицу в одной из них в прежней версии программы.</source>
        <translation>The table %1 of the earlier version is written in code page %2, which the program does not read (866 and 1251 are read). Save the table in one of them in the earlier version of the program.</translation>
    </message>
</context>
<context>
    <name>PasswordsPage</name>
    <message>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <source> Название</source>
        <translation> Name</translation>
    </message>
    <message>
        <source> Связь</source>
        <translation> Link</translation>
    </message>
    <message>
        <source> Логин</source>
        <translation> Login</translation>
    </message>
    <message>
        <source> Пароль</source>
        <translation> Password</translation>
    </message>
    <message>
        <source> Поиск записей</source>
        <translation> Find Records</translation>
    </message>
    <message>
        <source>По названию</source>
        <translation>By name</translation>
    </message>
    <message>
        <source>По логину</source>
        <translation>By login</translation>
    </message>
    <message>
        <source>Скрыть панель поиска (Ctrl+F5)</source>
        <translation>Hide Search Panel (Ctrl+F5)</translation>
    </message>
    <message>
        <source>Добавить запись (F1)</source>
        <translation>Add Record (F1)</translation>
    </message>
    <message>
        <source>Редактировать запись (F2)</source>
        <translation>Edit Record (F2)</translation>
    </message>
    <message>
        <source>Удалить запись (F3)</source>
        <translation>Delete Record (F3)</translation>
    </message>
    <message>
        <source>Поиск записи (F5)</source>
        <translation>Find Record (F5)</translation>
    </message>
    <message>
        <source>Печать записей  (F7)</source>
        <translation>Print Records (F7)</translation>
    </message>
    <message>
        <source>Копировать пароль в буфер обмена (F6)</source>
        <translation>Copy Password to Clipboard (F6)</translation>
    </message>
    <message>
        <source>Связи (F8)</source>
        <translation>Links (F8)</translation>
    </message>
    <message>
        <source>Перейти по установленной связи (Ctrl+Enter)</source>
        <translation>Follow the Set Link (Ctrl+Enter)</translation>
    </message>
    <message>
        <source>Перейти по связи (Ctrl+Enter цифровой клавиатуры)</source>
        <translation>Follow Link (Ctrl+Enter on the number pad)</translation>
    </message>
    <message>
        <source>Изменить запись (F2)</source>
        <translation>Edit Record (F2)</translation>
    </message>
    <message>
        <source>Установить\Удалить связь (F8)</source>
        <translation>Set/Remove Link (F8)</translation>
    </message>
    <message>
        <source>Перейти по связи (Ctrl+Enter)</source>
        <translation>Follow Link (Ctrl+Enter)</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить выбранную запись?</source>
        <translation>Do you really want to delete the selected record?</translation>
    </message>
    <message>
        <source>Запись успешно удалена.</source>
        <translation>The record has been deleted.</translation>
    </message>
    <message>
        <source>Пароль успешно скопирован в буфер обмена.</source>
        <translation>The password has been copied to the clipboard.</translation>
    </message>
    <message>
        <source>Данная запись не содержит связи.</source>
        <translation>This record has no link.</translation>
    </message>
    <message>
        <source>Записи упорядочены по названию </source>
        <translation>Records sorted by name </translation>
    </message>
    <message>
        <source>Записи упорядочены по связи </source>
        <translation>Records sorted by link </translation>
    </message>
    <message>
        <source>Записи упорядочены по логину </source>
        <translation>Records sorted by login </translation>
    </message>
    <message>
        <source>Записи упорядочены по паролю </source>
        <translation>Records sorted by password </translation>
    </message>
    <message>
        <source> и по убыванию</source>
        <translation>, descending</translation>
    </message>
    <message>
        <source> и по возрастанию</source>
        <translation>, ascending</translation>
    </message>
    <message>
        <source> (пароли хранятся без шифрования)</source>
        <translation> (passwords are stored unencrypted)</translation>
    </message>
    <message>
        <source>Хранилище заблокировано</source>
        <translation>The vault is locked</translation>
    </message>
    <message>
        <source>Разблокировать...</source>
        <translation>Unlock...</translation>
    </message>
    <message>
        <source>Открыть хранилище паролем запуска программы</source>
        <translation>Open the vault with the program&apos;s start-up password</translation>
    </message>
    <message>
        <source>Слабые и повторяющиеся пароли</source>
        <translation>Weak and Repeated Passwords</translation>
    </message>
    <message>
        <source>Пароль этой записи не может быть прочитан: он повреждён или зашифрован ключом другого хранилища. Восстановите хранилище из резервной копии.</source>
        <translation>The password of this record cannot be read: it is damaged or encrypted with another vault&apos;s key. Restore the vault from a backup.</translation>
    </message>
    <message>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <source>Надёжность паролей оценить нельзя: %1.</source>
        <translation>Password strength cannot be judged: %1.</translation>
    </message>
    <message>
        <source>Слабые и повторяющиеся пароли: %1 из %2</source>
        <translation>Weak and repeated passwords: %1 of %2</translation>
    </message>
    <message>
        <source>Хранилище паролей не может быть прочитано полностью: пароли записей «%1» (всего %2) повреждены или зашифрованы ключом другого хранилища и не показываются. Восстановите хранилище из резервной копии.</source>
        <translation>The password vault cannot be read in full: the passwords of the records &quot;%1&quot; (%2 in all) are damaged or encrypted with another vault&apos;s key and are not shown. Restore the vault from a backup.</translation>
    </message>
</context>
<context>
    <name>Paths</name>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>недостаточно места на диске</source>
        <translation>not enough disk space</translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>часть пути не является папкой</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>файл уже существует</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>недостаточно памяти</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>файл занят</source>
        <translation>the file is busy</translation>
    </message>
    <message>
        <source>файл нельзя перенести на другой диск</source>
        <translation>the file cannot be moved to another disk</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>действие не поддерживается этой файловой системой</source>
        <translation>the operation is not supported by this file system</translation>
    </message>
    <message>
        <source>неизвестная ошибка</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>системная ошибка %1</source>
        <translation>system error %1</translation>
    </message>
</context>
<context>
    <name>PhotoBox</name>
    <message>
        <source>Фотография</source>
        <translation>Photo</translation>
    </message>
</context>
<context>
    <name>Rebuild</name>
    <message>
        <source>Файл базы данных не найден: %1</source>
        <translation>Database file not found: %1</translation>
    </message>
    <message>
        <source>Не удалось заменить файл базы данных %1</source>
        <translation>Could not replace the database file %1</translation>
    </message>
</context>
<context>
    <name>RecTypeDialog</name>
    <message>
        <source>Редактирование групп записей</source>
        <translation>Edit Record Groups</translation>
    </message>
    <message>
        <source>Название группы</source>
        <translation>Group name</translation>
    </message>
    <message>
        <source>Введите название группы!</source>
        <translation>Enter the group name!</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>У&amp;далить  </source>
        <translation>&amp;Delete  </translation>
    </message>
    <message>
        <source>И&amp;зменить</source>
        <translation>C&amp;hange</translation>
    </message>
    <message>
        <source>Со&amp;хранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>З&amp;акрыть</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>RecordEditor</name>
    <message>
        <source>Добавление записи</source>
        <translation>Add Record</translation>
    </message>
    <message>
        <source>Редактирование записи</source>
        <translation>Edit Record</translation>
    </message>
</context>
<context>
    <name>RecsCalendar</name>
    <message>
        <source>янв</source>
        <translation>Jan</translation>
    </message>
    <message>
        <source>фев</source>
        <translation>Feb</translation>
    </message>
    <message>
        <source>мар</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>апр</source>
        <translation>Apr</translation>
    </message>
    <message>
        <source>май</source>
        <translation>May</translation>
    </message>
    <message>
        <source>июн</source>
        <translation>Jun</translation>
    </message>
    <message>
        <source>июл</source>
        <translation>Jul</translation>
    </message>
    <message>
        <source>авг</source>
        <translation>Aug</translation>
    </message>
    <message>
        <source>сен</source>
        <translation>Sep</translation>
    </message>
    <message>
        <source>окт</source>
        <translation>Oct</translation>
    </message>
    <message>
        <source>ноя</source>
        <translation>Nov</translation>
    </message>
    <message>
        <source>дек</source>
        <translation>Dec</translation>
    </message>
</context>
<context>
    <name>Relationship</name>
    <message>
        <source>Связь</source>
        <translation>Link</translation>
    </message>
    <message>
        <source> Установление связей </source>
        <translation> Set Links </translation>
    </message>
    <message>
        <source>Установить связь с интернет страницей</source>
        <translation>Link to a web page</translation>
    </message>
    <message>
        <source>Установить связь с программой или документом</source>
        <translation>Link to a program or document</translation>
    </message>
    <message>
        <source>Удалить связь</source>
        <translation>Remove the link</translation>
    </message>
    <message>
        <source>Выбор связи</source>
        <translation>Choose the link</translation>
    </message>
    <message>
        <source> Выбор связи двойным кликом </source>
        <translation> Double-Click to Choose the Link </translation>
    </message>
    <message>
        <source>Выбор связи двойным кликом</source>
        <translation>Double-Click to Choose the Link</translation>
    </message>
    <message>
        <source> Наименование ссылки</source>
        <translation> Link Name</translation>
    </message>
    <message>
        <source>Все поля формы должны быть заполнены!</source>
        <translation>All fields of the form must be filled in!</translation>
    </message>
    <message>
        <source>Запись успешно изменена.</source>
        <translation>The record has been changed.</translation>
    </message>
</context>
<context>
    <name>Repair</name>
    <message>
        <source>Оптимизация и реорганизация базы данных</source>
        <translation>Optimize and Reorganize the Database</translation>
    </message>
    <message>
        <source>Прогресс выполнения</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Выполнить</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Будет выполнена оптимизация и реорганизация базы данных. Продолжить?</source>
        <translation>The database will be optimized and reorganized. Continue?</translation>
    </message>
    <message>
        <source>Оптимизация и реорганизация успешно завершены.</source>
        <translation>The database has been optimized and reorganized.</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Веб-ссылка</source>
        <translation>Web link</translation>
    </message>
    <message>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Запись</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Важная</source>
        <translation>Important</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Логин</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Связь</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Тип связи</source>
        <translation>Link kind</translation>
    </message>
    <message>
        <source>Вид контакта</source>
        <translation>Contact kind</translation>
    </message>
    <message>
        <source>Контакт</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Пол</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Описание</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Формирование отчёта…</source>
        <translation>Making the report…</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2. Выберите другую папку или освободите место на диске.</source>
        <translation>Could not write the file %1: %2. Choose another folder or free some disk space.</translation>
    </message>
    <message>
        <source>Печать недоступна: не удалось загрузить модуль печати (%1). Переустановите программу.</source>
        <translation>Printing is not available: the printing module could not be loaded (%1). Reinstall the program.</translation>
    </message>
    <message>
        <source>Отчёт содержит все пароли в открытом виде. Продолжить?</source>
        <translation>The report holds every password in the clear. Continue?</translation>
    </message>
    <message>
        <source>Сохранить в PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Документы PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>Страница %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>Отчёт о паролях не сформирован: нет личной временной папки в памяти (XDG_RUNTIME_DIR), а записывать пароли в открытом виде на диск небезопасно.</source>
        <translation>The password report was not made: there is no private runtime folder in memory (XDG_RUNTIME_DIR), and writing the passwords in the clear to the disk is not safe.</translation>
    </message>
    <message>
        <source>Отчёт содержит все пароли в открытом виде. Он будет записан в %1 и удалён при выходе из программы. Сформировать отчёт?</source>
        <translation>The report holds every password in the clear. It will be written to %1 and removed when the program ends. Make the report?</translation>
    </message>
    <message>
        <source>Нет соединения с базой данных.</source>
        <translation>No connection to the database.</translation>
    </message>
    <message>
        <source>Сформированный набор данных пуст!</source>
        <translation>The resulting selection is empty!</translation>
    </message>
    <message>
        <source>Не удалось открыть файл %1: не найдена программа для просмотра документов RTF.</source>
        <translation>Could not open the file %1: no program for viewing RTF documents was found.</translation>
    </message>
</context>
<context>
    <name>Restore</name>
    <message>
        <source>Внимание! Данное действие удалит существующую базу данных  и заменит её содержимым файла резервной копии. Продолжить?</source>
        <translation>Attention! This will delete the existing database and replace it with the contents of the backup file. Continue?</translation>
    </message>
    <message>
        <source>Восстановить базу данных не удалось, возможно, Вы ввели неправильный пароль или отказались от его ввода для защищённой паролем резервной копии.</source>
        <translation>The database could not be restored; perhaps you entered a wrong password, or declined to enter one for a password-protected backup.</translation>
    </message>
    <message>
        <source>Восстановление данных невозможно! Данная резервная копия устаревшей версии программы или данный архив не является резервной копией. </source>
        <translation>The data cannot be restored! This backup is from an outdated version of the program, or the archive is not a backup. </translation>
    </message>
    <message>
        <source>Восстановление  данных  успешно завершено.</source>
        <translation>The data has been restored.</translation>
    </message>
    <message>
        <source> Данные программы остались без изменений.</source>
        <translation> The program&apos;s data has not been changed.</translation>
    </message>
    <message>
        <source>Восстановление  данных из резервной копии</source>
        <translation>Restore Data from a Backup</translation>
    </message>
    <message>
        <source>Выбор резервной копии для восстановления</source>
        <translation>Choose the Backup to Restore</translation>
    </message>
    <message>
        <source>Файлы резервных копий (*.zip)</source>
        <translation>Backup files (*.zip)</translation>
    </message>
    <message>
        <source>Все записи</source>
        <translation>All records</translation>
    </message>
    <message>
        <source>Восстановление данных невозможно! Архив содержит файл «%1» с недопустимым именем (абсолютный путь, переход &quot;..&quot; или ссылка).</source>
        <translation>The data cannot be restored! The archive contains a file “%1” with a forbidden name (an absolute path, a &quot;..&quot; step or a link).</translation>
    </message>
    <message>
        <source>Восстановление данных невозможно! Для распаковки резервной копии недостаточно места на диске.</source>
        <translation>The data cannot be restored! There is not enough disk space to unpack the backup.</translation>
    </message>
    <message>
        <source>Восстановление данных невозможно! Архив резервной копии повреждён.</source>
        <translation>The data cannot be restored! The backup archive is damaged.</translation>
    </message>
    <message>
        <source>Восстановление данных невозможно! Архив резервной копии повреждён или не может быть распакован (%1: %2).</source>
        <translation>The data cannot be restored! The backup archive is damaged or cannot be unpacked (%1: %2).</translation>
    </message>
    <message>
        <source>Восстановление данных невозможно! Резервная копия создана неизвестной версией программы (%1).</source>
        <translation>The data cannot be restored! The backup was made by an unknown version of the program (%1).</translation>
    </message>
    <message>
        <source>Восстановление данных не выполнено: </source>
        <translation>The data has not been restored: </translation>
    </message>
    <message>
        <source>Восстановление данных невозможно! Файл «%1» резервной копии больше %2 МБ, больше любой таблицы, которую программа может прочесть: архив повреждён или это не резервная копия.</source>
        <translation>The data cannot be restored! The file “%1” of the backup is larger than %2 MB, larger than any table the program can read: the archive is damaged or is not a backup.</translation>
    </message>
</context>
<context>
    <name>RestoreCopy</name>
    <message>
        <source>восстановление прервано пользователем</source>
        <translation>the restore was canceled by the user</translation>
    </message>
    <message>
        <source>чтение базы данных резервной копии не уложилось в %1 с; она повреждена или составлена неверно</source>
        <translation>reading the backup database took longer than %1 s; it is damaged or badly formed</translation>
    </message>
    <message>
        <source>база данных резервной копии повреждена (%1)</source>
        <translation>the backup database is damaged (%1)</translation>
    </message>
    <message>
        <source>базу данных резервной копии не удалось подготовить (%1)</source>
        <translation>the backup database could not be prepared (%1)</translation>
    </message>
    <message>
        <source>базу данных резервной копии не удалось открыть</source>
        <translation>the backup database could not be opened</translation>
    </message>
    <message>
        <source>базу данных не удалось заменить копией (%1)</source>
        <translation>the database could not be replaced with the backup (%1)</translation>
    </message>
    <message>
        <source>в резервной копии нет файла базы данных %1</source>
        <translation>the backup has no database file %1</translation>
    </message>
    <message>
        <source>нет соединения с базой данных</source>
        <translation>no connection to the database</translation>
    </message>
    <message>
        <source>базу данных резервной копии не удалось открыть (%1)</source>
        <translation>the backup database could not be opened (%1)</translation>
    </message>
    <message>
        <source>базу данных резервной копии не удалось открыть только для чтения</source>
        <translation>the backup database could not be opened read-only</translation>
    </message>
    <message>
        <source>в базе данных резервной копии нет таблицы %1 или её полей (%2)</source>
        <translation>the backup database lacks the table %1 or its fields (%2)</translation>
    </message>
    <message>
        <source>нет таблицы с этим именем</source>
        <translation>there is no table with this name</translation>
    </message>
    <message>
        <source>таблицу %1 резервной копии не удалось прочитать (%2)</source>
        <translation>the backup table %1 could not be read (%2)</translation>
    </message>
    <message>
        <source>не удалось начать изменение базы данных (%1)</source>
        <translation>could not begin changing the database (%1)</translation>
    </message>
    <message>
        <source>строку таблицы %1 не удалось записать (%2)</source>
        <translation>a row of the table %1 could not be written (%2)</translation>
    </message>
    <message>
        <source>нарушен порядок строк</source>
        <translation>the rows are out of order</translation>
    </message>
</context>
<context>
    <name>RirurBox</name>
    <message>
        <source>1 час</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>%1 минут</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отложить</source>
        <translation>Snooze</translation>
    </message>
</context>
<context>
    <name>RirurBoxes</name>
    <message>
        <source>Пропущенные сообщения</source>
        <translation>Missed Messages</translation>
    </message>
</context>
<context>
    <name>RirurTick</name>
    <message>
        <source>Сообщение глашатая</source>
        <translation>Ririvira Message</translation>
    </message>
    <message numerus="yes">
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
        <source>Шаблон повреждён: метка без закрывающих скобок «]]».</source>
        <translation>The template is damaged: a tag without the closing brackets “]]”.</translation>
    </message>
    <message>
        <source>Шаблон повреждён: «[[endscan]]» без начала повторяемой части.</source>
        <translation>The template is damaged: “[[endscan]]” without the start of a repeated part.</translation>
    </message>
    <message>
        <source>Шаблон повреждён: непонятная метка «[[%1]]».</source>
        <translation>The template is damaged: unknown tag “[[%1]]”.</translation>
    </message>
    <message>
        <source>Шаблон повреждён: повторяемая часть без «[[endscan]]».</source>
        <translation>The template is damaged: a repeated part without “[[endscan]]”.</translation>
    </message>
    <message>
        <source>В шаблоне указан неизвестный набор данных «%1».</source>
        <translation>The template names an unknown dataset “%1”.</translation>
    </message>
    <message>
        <source>В шаблоне указано неизвестное поле «%1.%2».</source>
        <translation>The template names an unknown field “%1.%2”.</translation>
    </message>
    <message>
        <source>Не удалось открыть шаблон отчёта %1: %2</source>
        <translation>Could not open the report template %1: %2</translation>
    </message>
    <message>
        <source>Не удалось записать файл отчёта %1: %2</source>
        <translation>Could not write the report file %1: %2</translation>
    </message>
</context>
<context>
    <name>SealedProtection</name>
    <message>
        <source>Не удалось записать файл защиты </source>
        <translation>Could not write the protection file </translation>
    </message>
    <message>
        <source>Не удалось зашифровать пароли хранилища: %1. Защита запуска программы не включена.</source>
        <translation>Could not encrypt the vault passwords: %1. Start-up protection has not been turned on.</translation>
    </message>
    <message>
        <source>Не удалось расшифровать пароли хранилища: %1. Защита запуска программы не отменена.</source>
        <translation>Could not decrypt the vault passwords: %1. Start-up protection has not been turned off.</translation>
    </message>
    <message>
        <source>Не удалось записать ключ хранилища паролей: %1. Пароль не изменён.</source>
        <translation>Could not write the password vault key: %1. The password has not been changed.</translation>
    </message>
    <message>
        <source>Введён неверно текущий пароль. Защита запуска программы не отменена.</source>
        <translation>The current password is wrong. Start-up protection is still on.</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>Ежедневник</source>
        <translation>Notebook</translation>
    </message>
    <message>
        <source>Адреса и Контакты</source>
        <translation>Addresses and Contacts</translation>
    </message>
    <message>
        <source>Ririvira</source>
        <translation>Ririvira</translation>
    </message>
    <message>
        <source>Ссылки Интернета</source>
        <translation>Internet Links</translation>
    </message>
    <message>
        <source>Программы и Документы</source>
        <translation>Programs and Documents</translation>
    </message>
    <message>
        <source>Пароли</source>
        <translation>Passwords</translation>
    </message>
    <message>
        <source>Резервные копии</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>Настройки программы</source>
        <translation>Program Settings</translation>
    </message>
    <message>
        <source> Параметры</source>
        <translation> Options</translation>
    </message>
    <message>
        <source>Выводить информационные окна</source>
        <translation>Show information boxes</translation>
    </message>
    <message>
        <source>Выводить окна предупреждений</source>
        <translation>Show warning boxes</translation>
    </message>
    <message>
        <source> Всегда отображать иконку  в трее</source>
        <translation> Always show the icon in the tray</translation>
    </message>
    <message>
        <source>Автоматически закрывать окна диалогов</source>
        <translation>Close dialog boxes automatically</translation>
    </message>
    <message>
        <source>Минизировать в трей при закрытии</source>
        <translation>Minimize to the tray on close</translation>
    </message>
    <message>
        <source> Скин программы </source>
        <translation> Program Skin </translation>
    </message>
    <message>
        <source>Использовать  скины</source>
        <translation>Use skins</translation>
    </message>
    <message>
        <source>Наименование </source>
        <translation>Name </translation>
    </message>
    <message>
        <source> Защита паролем </source>
        <translation> Password Protection </translation>
    </message>
    <message>
        <source>Требовать ввод пароля при запуске программы</source>
        <translation>Ask for a password at start-up</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Основные</source>
        <translation>General</translation>
    </message>
    <message>
        <source> Положение и размеры программы </source>
        <translation> Window Position and Size </translation>
    </message>
    <message>
        <source>По умолчанию</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Развернуть на весь экран</source>
        <translation>Maximize to full screen</translation>
    </message>
    <message>
        <source>Запоминать при закрытии</source>
        <translation>Remember on close</translation>
    </message>
    <message>
        <source> Шрифт  </source>
        <translation> Font  </translation>
    </message>
    <message>
        <source>Использовать по умолчанию</source>
        <translation>Use the default</translation>
    </message>
    <message>
        <source>Использовать указанные</source>
        <translation>Use the chosen font</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Размер</source>
        <translation>Size</translation>
    </message>
    <message>
        <source> Активная закладка </source>
        <translation> Active Page </translation>
    </message>
    <message>
        <source>Запоминать при выходе</source>
        <translation>Remember on exit</translation>
    </message>
    <message>
        <source>Использовать</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>Дополнительно</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source> Параметры </source>
        <translation> Options </translation>
    </message>
    <message>
        <source>Оповещать о наличии записей на текущий день</source>
        <translation>Notify about today&apos;s records</translation>
    </message>
    <message>
        <source>Использовать цветовое оформление </source>
        <translation>Use colors </translation>
    </message>
    <message>
        <source>Фон важных записей</source>
        <translation>Important records background</translation>
    </message>
    <message>
        <source>Цвет просроченных записей</source>
        <translation>Overdue records color</translation>
    </message>
    <message>
        <source>Цвет выполненных записей</source>
        <translation>Done records color</translation>
    </message>
    <message>
        <source>Цвет невыполненных записей</source>
        <translation>Pending records color</translation>
    </message>
    <message>
        <source>Отображать группы записей</source>
        <translation>Show record groups</translation>
    </message>
    <message>
        <source>Блокнот</source>
        <translation>Notebook</translation>
    </message>
    <message>
        <source>Параметры </source>
        <translation>Options </translation>
    </message>
    <message>
        <source>Использовать систему оповещений</source>
        <translation>Use the reminder system</translation>
    </message>
    <message>
        <source>Выводить запрос перед отключением утилиты</source>
        <translation>Ask before turning off the utility</translation>
    </message>
    <message>
        <source>Выводить тип сообщения </source>
        <translation>Show the message type </translation>
    </message>
    <message>
        <source>Выводить все сообщения на дату</source>
        <translation>Show all messages for the date</translation>
    </message>
    <message>
        <source>не показывать</source>
        <translation>don&apos;t show</translation>
    </message>
    <message>
        <source>Показывать пропущенные сообщения за (дней):</source>
        <translation>Show missed messages for (days):</translation>
    </message>
    <message>
        <source>Звук при оповещении </source>
        <translation>Alert Sound </translation>
    </message>
    <message>
        <source>Использовать звук при оповещении</source>
        <translation>Use a sound for alerts</translation>
    </message>
    <message>
        <source>Звуковой файл</source>
        <translation>Sound file</translation>
    </message>
    <message>
        <source>Воспроизвести звук</source>
        <translation>Play Sound</translation>
    </message>
    <message>
        <source>Колличество символов в пароле</source>
        <translation>Number of characters in a password</translation>
    </message>
    <message>
        <source>Использовать заглавные символы</source>
        <translation>Use uppercase letters</translation>
    </message>
    <message>
        <source>Использовать строчные символы</source>
        <translation>Use lowercase letters</translation>
    </message>
    <message>
        <source>Использовать цифры</source>
        <translation>Use digits</translation>
    </message>
    <message>
        <source>Скрывать пароли в таблице менеджера</source>
        <translation>Hide passwords in the manager table</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Поддерживаемые файлы (*.wav)</source>
        <translation>Supported files (*.wav)</translation>
    </message>
    <message>
        <source>Не введён пароль для защиты запуска программы!</source>
        <translation>No password has been entered to protect the program start-up!</translation>
    </message>
    <message>
        <source>Не удалось записать файл настроек </source>
        <translation>Could not write the settings file </translation>
    </message>
    <message>
        <source>Запуск программы защищён установленным паролем.</source>
        <translation>The program start-up is protected with the password you set.</translation>
    </message>
    <message>
        <source>Отменена защита запуска программы паролем.</source>
        <translation>Password protection of the program start-up has been turned off.</translation>
    </message>
    <message>
        <source>Язык интерфейса будет изменён при следующем запуске программы.</source>
        <translation>The interface language will change the next time the program starts.</translation>
    </message>
    <message>
        <source>Настройки программы успешно изменены.</source>
        <translation>The program settings have been changed.</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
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
    <message>
        <source> Блокировка хранилища </source>
        <translation> Vault Lock </translation>
    </message>
    <message>
        <source>никогда</source>
        <translation>never</translation>
    </message>
    <message>
        <source>Блокировать после бездействия (минут):</source>
        <translation>Lock after idle time (minutes):</translation>
    </message>
    <message>
        <source>Действует, пока запуск программы защищён паролем; 0 — не блокировать</source>
        <translation>In force while the program&apos;s start is protected by a password; 0 means never</translation>
    </message>
</context>
<context>
    <name>Snapshot</name>
    <message>
        <source>Файл базы данных не найден: %1</source>
        <translation>Database file not found: %1</translation>
    </message>
</context>
<context>
    <name>StartRule</name>
    <message>
        <source>Файл «%1» не найден. Возможно, он был перемещён или удалён.</source>
        <translation>The file “%1” was not found. Perhaps it has been moved or deleted.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Не удалось открыть хранилище паролей: </source>
        <translation>Could not open the password vault: </translation>
    </message>
    <message>
        <source>Файл базы данных %1 пуст (0 байт): данные в нём утрачены, и программа не запущена, чтобы не заменить его новой пустой базой. Файл отложен под именем %2. Восстановите базу данных из резервной копии, распаковав её архив в папку %3, и запустите программу снова.</source>
        <translation>The database file %1 is empty (0 bytes): its data are lost, and the program has not started so as not to replace it with a new empty database. The file has been set aside as %2. Restore the database from a backup by unpacking the backup archive into the folder %3, then start the program again.</translation>
    </message>
</context>
<context>
    <name>Strength</name>
    <message>
        <source>надёжность не оценена</source>
        <translation>strength not judged</translation>
    </message>
    <message>
        <source>очень слабый</source>
        <translation>very weak</translation>
    </message>
    <message>
        <source>слабый</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>средний</source>
        <translation>fair</translation>
    </message>
    <message>
        <source>надёжный</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>очень надёжный</source>
        <translation>very strong</translation>
    </message>
    <message>
        <source>подбирается мгновенно</source>
        <translation>guessed at once</translation>
    </message>
    <message>
        <source>подбирается за секунды</source>
        <translation>guessed in seconds</translation>
    </message>
    <message>
        <source>подбирается за минуты</source>
        <translation>guessed in minutes</translation>
    </message>
    <message>
        <source>подбирается за часы</source>
        <translation>guessed in hours</translation>
    </message>
    <message>
        <source>подбирается за дни</source>
        <translation>guessed in days</translation>
    </message>
    <message>
        <source>подбирается за месяцы</source>
        <translation>guessed in months</translation>
    </message>
    <message>
        <source>подбирается за годы</source>
        <translation>guessed in years</translation>
    </message>
    <message>
        <source>подбирается за века</source>
        <translation>guessed in centuries</translation>
    </message>
</context>
<context>
    <name>StrengthMeter</name>
    <message>
        <source>Надёжность пароля: %1</source>
        <translation>Password strength: %1</translation>
    </message>
</context>
<context>
    <name>Sync</name>
    <message>
        <source>Блокнот</source>
        <translation>Notebook</translation>
    </message>
    <message>
        <source>Сообщения</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Адреса</source>
        <translation>Addresses</translation>
    </message>
    <message>
        <source>Запись удалена здесь после синхронизации: ответ не применён. Синхронизируйте ещё раз.</source>
        <translation>The item was deleted here after the sync: the answer was not applied. Sync again.</translation>
    </message>
    <message>
        <source>%1: запрос изменений на сервере</source>
        <translation>%1: asking the server for changes</translation>
    </message>
    <message>
        <source>%1: удалено на сервере %2 из %3</source>
        <translation>%1: deleted on the server %2 of %3</translation>
    </message>
    <message>
        <source>%1: отправлено %2 из %3</source>
        <translation>%1: sent %2 of %3</translation>
    </message>
    <message>
        <source>%1: получено %2 из %3</source>
        <translation>%1: received %2 of %3</translation>
    </message>
    <message>
        <source>%1: запись %2 с сервера не принята: %3</source>
        <translation>%1: item %2 from the server was not taken: %3</translation>
    </message>
    <message>
        <source>%1: удалено здесь %2 из %3</source>
        <translation>%1: deleted here %2 of %3</translation>
    </message>
    <message>
        <source>%1 и %2 выбраны для одной коллекции %3: выберите для них разные в настройках синхронизации.</source>
        <translation>%1 and %2 are set to one collection %3: choose different ones for them in the sync settings.</translation>
    </message>
    <message>
        <source>Синхронизация завершена</source>
        <translation>Sync complete</translation>
    </message>
</context>
<context>
    <name>SyncDialog</name>
    <message>
        <source>Синхронизация</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Сервер календарей и адресов (CalDAV и CardDAV)</source>
        <translation>Calendar and address book server (CalDAV and CardDAV)</translation>
    </message>
    <message>
        <source>&amp;Адрес сервера:</source>
        <translation>Server &amp;address:</translation>
    </message>
    <message>
        <source>&amp;Пользователь:</source>
        <translation>&amp;User:</translation>
    </message>
    <message>
        <source>Пар&amp;оль:</source>
        <translation>Pass&amp;word:</translation>
    </message>
    <message>
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Прервать</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Что и куда синхронизировать</source>
        <translation>What to sync, and where</translation>
    </message>
    <message>
        <source>&amp;Блокнот:</source>
        <translation>&amp;Notebook:</translation>
    </message>
    <message>
        <source>&amp;Напоминания:</source>
        <translation>&amp;Reminders:</translation>
    </message>
    <message>
        <source>Адр&amp;еса:</source>
        <translation>Addr&amp;esses:</translation>
    </message>
    <message>
        <source>Quillmere — блокнот</source>
        <translation>Quillmere — notebook</translation>
    </message>
    <message>
        <source>Quillmere — напоминания</source>
        <translation>Quillmere — reminders</translation>
    </message>
    <message>
        <source>Quillmere — адреса</source>
        <translation>Quillmere — addresses</translation>
    </message>
    <message>
        <source>Название новой коллекции на сервере</source>
        <translation>The name of the new collection on the server</translation>
    </message>
    <message>
        <source> мин.</source>
        <translation> min</translation>
    </message>
    <message>
        <source>только вручную</source>
        <translation>on demand only</translation>
    </message>
    <message>
        <source>&amp;Каждые:</source>
        <translation>&amp;Every:</translation>
    </message>
    <message>
        <source>Синхронизация идёт также после запуска программы и при выходе из неё. Пароль хранится в хранилище паролей рабочего стола, а где его нет — зашифрованным, пока запуск программы защищён паролем; иначе он спрашивается один раз за запуск.</source>
        <translation>The sync also runs after the program starts and when it exits. The password is kept in the desktop&apos;s secret store; where there is none, encrypted while the program&apos;s start is protected by a password; otherwise it is asked once per run.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>прежний</source>
        <translation>unchanged</translation>
    </message>
    <message>
        <source>не синхронизировать</source>
        <translation>do not sync</translation>
    </message>
    <message>
        <source>новая адресная книга:</source>
        <translation>new address book:</translation>
    </message>
    <message>
        <source>новый календарь:</source>
        <translation>new calendar:</translation>
    </message>
    <message>
        <source>Прервано.</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>Сертификат сервера %1 не заверен известным центром сертификации.

Отпечаток SHA-256:
%2

Доверять этому сертификату?</source>
        <translation>The certificate of the server %1 is not vouched for by a known certificate authority.

SHA-256 fingerprint:
%2

Trust this certificate?</translation>
    </message>
    <message>
        <source>Укажите адрес сервера, например https://example.org/.</source>
        <translation>Enter the server&apos;s address, for example https://example.org/.</translation>
    </message>
    <message>
        <source>Поиск коллекций на сервере…</source>
        <translation>Looking for collections on the server…</translation>
    </message>
    <message>
        <source>Коллекции не найдены.</source>
        <translation>No collections found.</translation>
    </message>
    <message>
        <source>Не удалось найти коллекции на сервере %1: %2</source>
        <translation>Could not find the collections on the server %1: %2</translation>
    </message>
    <message>
        <source>Найдено коллекций: %1.</source>
        <translation>Collections found: %1.</translation>
    </message>
    <message>
        <source>Введите название новой коллекции.</source>
        <translation>Enter a name for the new collection.</translation>
    </message>
    <message>
        <source>Создание коллекций на сервере…</source>
        <translation>Making the collections on the server…</translation>
    </message>
    <message>
        <source>Не удалось создать коллекцию на сервере %1: %2</source>
        <translation>Could not make the collection on the server %1: %2</translation>
    </message>
    <message>
        <source>Не удалось записать настройки синхронизации в файл %1.</source>
        <translation>Could not write the sync settings to the file %1.</translation>
    </message>
</context>
<context>
    <name>SyncRunner</name>
    <message>
        <source>Пароль для синхронизации</source>
        <translation>Sync password</translation>
    </message>
    <message>
        <source>Пароль пользователя %1 на сервере %2:</source>
        <translation>Password of the user %1 on the server %2:</translation>
    </message>
    <message>
        <source>Синхронизация не настроена: укажите сервер и коллекции в окне «Синхронизация…» меню «Инструменты».</source>
        <translation>Sync is not set up: enter the server and the collections in “Sync…” of the “Tools” menu.</translation>
    </message>
    <message>
        <source>Синхронизация уже идёт.</source>
        <translation>A sync is already running.</translation>
    </message>
    <message>
        <source>Синхронизация…</source>
        <translation>Syncing…</translation>
    </message>
    <message>
        <source>Синхронизация не выполнена: не введён пароль</source>
        <translation>Not synced: no password entered</translation>
    </message>
    <message>
        <source>Сертификат сервера %1 не заверен известным центром сертификации.

Отпечаток SHA-256:
%2

Доверять этому сертификату?</source>
        <translation>The certificate of the server %1 is not vouched for by a known certificate authority.

SHA-256 fingerprint:
%2

Trust this certificate?</translation>
    </message>
    <message>
        <source>Синхронизация не выполнена (%1): %2</source>
        <translation>Not synced (%1): %2</translation>
    </message>
    <message>
        <source>Синхронизация прервана (%1)</source>
        <translation>Sync cut off (%1)</translation>
    </message>
    <message>
        <source>Синхронизировано в %1: отправлено %2, получено %3</source>
        <translation>Synced at %1: %2 sent, %3 received</translation>
    </message>
    <message>
        <source>Конфликт не разрешён: %1</source>
        <translation>The conflict was not settled: %1</translation>
    </message>
    <message>
        <source>; не прочитано с сервера: %1 (%2)</source>
        <translation>; not read from the server: %1 (%2)</translation>
    </message>
    <message>
        <source>На сервере в коллекции «%1» не осталось ни одной записи, а здесь их %2.

Отправить эти записи на сервер снова? «Нет» удалит их и здесь.</source>
        <translation>The “%1” collection on the server has no items left, while there are %2 here.

Send these items to the server again? “No” deletes them here too.</translation>
    </message>
    <message>
        <source>; «%1» на сервере пуста, записи здесь (%2) не удалены: синхронизируйте вручную (F12), чтобы решить</source>
        <translation>; “%1” is empty on the server, the items here (%2) were not deleted: sync by hand (F12) to decide</translation>
    </message>
    <message>
        <source>. Принять его можно, синхронизировав вручную (F12)</source>
        <translation>. To accept it, sync by hand (F12)</translation>
    </message>
</context>
<context>
    <name>TextLimit</name>
    <message>
        <source>Знаков: %1 из %2</source>
        <translation>Characters: %1 of %2</translation>
    </message>
    <message>
        <source> — лишнее не вставлено</source>
        <translation> — the excess was not pasted</translation>
    </message>
</context>
<context>
    <name>TrayController</name>
    <message>
        <source>Вы действительно хотите отключить  Глашатая?</source>
        <translation>Do you really want to turn off Ririvira?</translation>
    </message>
    <message>
        <source>Выводить сообщения</source>
        <translation>Show Messages</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Ririvira: Сообщения включены</source>
        <translation>Ririvira: messages on</translation>
    </message>
    <message>
        <source>Ririvira: Сообщения выключены</source>
        <translation>Ririvira: messages off</translation>
    </message>
</context>
<context>
    <name>Uids</name>
    <message>
        <source>нет соединения с базой данных</source>
        <translation>no connection to the database</translation>
    </message>
</context>
<context>
    <name>VCard</name>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>В папке %1 нет файлов vCard (*.vcf).</source>
        <translation>The folder %1 holds no vCard files (*.vcf).</translation>
    </message>
    <message>
        <source>Не удалось открыть файл %1: %2</source>
        <translation>Could not open the file %1: %2</translation>
    </message>
    <message>
        <source>Файл %1 слишком велик для импорта.</source>
        <translation>The file %1 is too large to import.</translation>
    </message>
    <message>
        <source>Файл %1 не является файлом vCard: строка %2, %3. Ничего не изменено.</source>
        <translation>The file %1 is not a vCard file: line %2, %3. Nothing has been changed.</translation>
    </message>
    <message>
        <source>Импорт адресов из %1 прерван. Ничего не изменено.</source>
        <translation>The import of addresses from %1 was canceled. Nothing was changed.</translation>
    </message>
    <message>
        <source>строка не является свойством vCard</source>
        <translation>the line is not a vCard property</translation>
    </message>
    <message>
        <source>неверное имя свойства «%1»</source>
        <translation>invalid property name “%1”</translation>
    </message>
    <message>
        <source>слишком много карточек</source>
        <translation>too many cards</translation>
    </message>
    <message>
        <source>строка слишком длинна</source>
        <translation>the line is too long</translation>
    </message>
    <message>
        <source>карточка не закрыта (нет END:VCARD)</source>
        <translation>the card is not closed (no END:VCARD)</translation>
    </message>
    <message>
        <source>слишком много свойств в карточке</source>
        <translation>too many properties in a card</translation>
    </message>
    <message>
        <source>в файле нет ни одной карточки</source>
        <translation>the file contains no cards</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
</context>
<context>
    <name>VaultExchange</name>
    <message>
        <source>KeePass 2 XML (*.xml)</source>
        <translation>KeePass 2 XML (*.xml)</translation>
    </message>
    <message>
        <source>KeePassXC CSV (*.csv)</source>
        <translation>KeePassXC CSV (*.csv)</translation>
    </message>
    <message>
        <source>Файл будет содержать все пароли хранилища в открытом виде: любой, кто его прочтёт, узнает их. Храните его только до переноса и затем удалите. Продолжить?</source>
        <translation>The file will hold every password of the vault in the clear: anyone who reads it learns them. Keep it only until the move, then delete it. Continue?</translation>
    </message>
    <message>
        <source>Экспорт хранилища паролей: пароли в файле НЕ зашифрованы</source>
        <translation>Export of the Password Vault: the passwords in the file are NOT encrypted</translation>
    </message>
    <message>
        <source>Хранилище паролей не выгружено: %1.</source>
        <translation>The password vault was not exported: %1.</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2. Выберите другую папку.</source>
        <translation>Could not write the file %1: %2. Choose another folder.</translation>
    </message>
    <message>
        <source>Записей выгружено: %1 в файл %2 (доступен только вам). Пароли в нём не зашифрованы: удалите файл, когда перенесёте их.</source>
        <translation>Records exported: %1 to the file %2 (readable by you alone). Its passwords are not encrypted: delete the file once they are moved.</translation>
    </message>
    <message>
        <source>Импорт в хранилище паролей</source>
        <translation>Import into the Password Vault</translation>
    </message>
    <message>
        <source>KeePass XML или CSV (*.xml *.csv)</source>
        <translation>KeePass XML or CSV (*.xml *.csv)</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл %1: %2.</source>
        <translation>Could not read the file %1: %2.</translation>
    </message>
    <message>
        <source>Файл %1 не загружен: %2.</source>
        <translation>The file %1 was not loaded: %2.</translation>
    </message>
    <message>
        <source>Записи из файла %1 не добавлены: %2. Хранилище не изменено.</source>
        <translation>The records of the file %1 were not added: %2. The vault is unchanged.</translation>
    </message>
    <message>
        <source>Добавлено записей: %1; пропущено (такие уже есть): %2.</source>
        <translation>Records added: %1; skipped (already there): %2.</translation>
    </message>
</context>
<context>
    <name>VaultLock</name>
    <message>
        <source>Не удалось открыть хранилище паролей: </source>
        <translation>Could not open the password vault: </translation>
    </message>
    <message>
        <source>неверный пароль</source>
        <translation>wrong password</translation>
    </message>
</context>
<context>
    <name>VaultSeal</name>
    <message>
        <source>пароль записи хранилища №%1 не удалось расшифровать</source>
        <translation>the password of vault record no. %1 could not be decrypted</translation>
    </message>
    <message>
        <source>не удалось зашифровать пароль записи хранилища №%1</source>
        <translation>could not encrypt the password of vault record no. %1</translation>
    </message>
    <message>
        <source>нет соединения с базой данных</source>
        <translation>no connection to the database</translation>
    </message>
    <message>
        <source>ключ хранилища паролей не открывается паролем запуска</source>
        <translation>the start-up password does not open the password vault key</translation>
    </message>
    <message>
        <source>не удалось создать ключ хранилища паролей</source>
        <translation>could not create the password vault key</translation>
    </message>
    <message>
        <source>пароль не подходит к ключу хранилища паролей</source>
        <translation>the password does not fit the password vault key</translation>
    </message>
    <message>
        <source>ключ хранилища паролей не открывается старым паролем</source>
        <translation>the old password does not open the password vault key</translation>
    </message>
    <message>
        <source>ключ хранилища паролей резервной копии отсутствует или повреждён</source>
        <translation>the password vault key of the backup is missing or damaged</translation>
    </message>
    <message>
        <source>не введён пароль резервной копии</source>
        <translation>no backup password was entered</translation>
    </message>
    <message>
        <source>неверный пароль резервной копии</source>
        <translation>wrong backup password</translation>
    </message>
    <message>
        <source>хранилище паролей не открыто паролем запуска</source>
        <translation>the password vault is not open with the start-up password</translation>
    </message>
    <message>
        <source>ключ хранилища паролей не подходит ни к одной его записи (он взят из другого хранилища); хранилище не может быть прочитано, восстановите его из резервной копии</source>
        <translation>the password vault&apos;s key opens none of its records (it comes from another vault); the vault cannot be read, restore it from a backup</translation>
    </message>
    <message>
        <source>хранилище паролей заблокировано; разблокируйте его паролем запуска</source>
        <translation>the password vault is locked; unlock it with the start-up password</translation>
    </message>
</context>
<context>
    <name>ZipArchive</name>
    <message>
        <source>временный файл не удалось переименовать</source>
        <translation>the temporary file could not be renamed</translation>
    </message>
    <message>
        <source>архив не удалось закрыть</source>
        <translation>the archive could not be closed</translation>
    </message>
    <message>
        <source>ошибка позиционирования в файле</source>
        <translation>file seek error</translation>
    </message>
    <message>
        <source>ошибка чтения</source>
        <translation>read error</translation>
    </message>
    <message>
        <source>ошибка записи</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>неверная контрольная сумма</source>
        <translation>wrong checksum</translation>
    </message>
    <message>
        <source>файл не найден</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>файл уже существует</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <source>файл не удалось открыть</source>
        <translation>the file could not be opened</translation>
    </message>
    <message>
        <source>временный файл не удалось создать</source>
        <translation>the temporary file could not be created</translation>
    </message>
    <message>
        <source>сжатые данные повреждены</source>
        <translation>the compressed data is damaged</translation>
    </message>
    <message>
        <source>недостаточно памяти</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>метод сжатия не поддерживается</source>
        <translation>compression method not supported</translation>
    </message>
    <message>
        <source>файл неожиданно закончился</source>
        <translation>unexpected end of file</translation>
    </message>
    <message>
        <source>файл не является zip-архивом</source>
        <translation>the file is not a zip archive</translation>
    </message>
    <message>
        <source>архив повреждён</source>
        <translation>the archive is damaged</translation>
    </message>
    <message>
        <source>файл не удалось удалить</source>
        <translation>the file could not be deleted</translation>
    </message>
    <message>
        <source>метод шифрования не поддерживается</source>
        <translation>encryption method not supported</translation>
    </message>
    <message>
        <source>не указан пароль</source>
        <translation>no password given</translation>
    </message>
    <message>
        <source>неверный пароль</source>
        <translation>wrong password</translation>
    </message>
    <message>
        <source>действие не поддерживается</source>
        <translation>operation not supported</translation>
    </message>
    <message>
        <source>ошибка архива %1</source>
        <translation>archive error %1</translation>
    </message>
    <message>
        <source>распакованный размер больше объявленного в архиве</source>
        <translation>the unpacked size is larger than the archive states</translation>
    </message>
    <message>
        <source>папку распаковки не удалось создать</source>
        <translation>the unpacking folder could not be created</translation>
    </message>
    <message>
        <source>запись заменила бы сам файл резервной копии</source>
        <translation>the entry would replace the backup file itself</translation>
    </message>
</context>
<context>
    <name>ZipCheck</name>
    <message>
        <source>это не файл</source>
        <translation>not a file</translation>
    </message>
    <message>
        <source>архив повреждён (%1)</source>
        <translation>the archive is damaged (%1)</translation>
    </message>
    <message>
        <source>файл не является zip-архивом</source>
        <translation>the file is not a zip archive</translation>
    </message>
    <message>
        <source>нет записи ZIP64</source>
        <translation>no ZIP64 record</translation>
    </message>
    <message>
        <source>запись ZIP64</source>
        <translation>the ZIP64 record</translation>
    </message>
    <message>
        <source>каталог</source>
        <translation>the directory</translation>
    </message>
    <message>
        <source>запись каталога %1</source>
        <translation>directory record %1</translation>
    </message>
    <message>
        <source>поле записи %1</source>
        <translation>a field of entry %1</translation>
    </message>
    <message>
        <source>поле ZIP64 записи %1</source>
        <translation>the ZIP64 field of entry %1</translation>
    </message>
    <message>
        <source>запись %1 зашифрована не AES-256</source>
        <translation>entry %1 is not encrypted with AES-256</translation>
    </message>
    <message>
        <source>запись %1 зашифрована не AES</source>
        <translation>entry %1 is not encrypted with AES</translation>
    </message>
    <message>
        <source>метод сжатия записи %1 не поддерживается</source>
        <translation>the compression method of entry %1 is not supported</translation>
    </message>
    <message>
        <source>заголовок записи %1</source>
        <translation>the header of entry %1</translation>
    </message>
    <message>
        <source>данные записи %1</source>
        <translation>the data of entry %1</translation>
    </message>
    <message>
        <source>ошибка шифрования</source>
        <translation>encryption error</translation>
    </message>
    <message>
        <source>неверный пароль для записи %1</source>
        <translation>wrong password for entry %1</translation>
    </message>
    <message>
        <source>запись %1 повреждена (не сходится код проверки)</source>
        <translation>entry %1 is damaged (its authentication code does not match)</translation>
    </message>
    <message>
        <source>недостаточно памяти</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>запись %1 повреждена (сжатые данные)</source>
        <translation>entry %1 is damaged (compressed data)</translation>
    </message>
    <message>
        <source>запись %1 длиннее объявленного</source>
        <translation>entry %1 is longer than declared</translation>
    </message>
    <message>
        <source>запись %1 повреждена (лишние данные)</source>
        <translation>entry %1 is damaged (data beyond its end)</translation>
    </message>
    <message>
        <source>запись %1 оборвана</source>
        <translation>entry %1 is cut short</translation>
    </message>
    <message>
        <source>размер записи %1 не совпадает с объявленным</source>
        <translation>the size of entry %1 differs from the declared one</translation>
    </message>
    <message>
        <source>контрольная сумма записи %1 не совпадает</source>
        <translation>the checksum of entry %1 does not match</translation>
    </message>
    <message>
        <source>не удалось создать файл %1 (%2)</source>
        <translation>could not create the file %1 (%2)</translation>
    </message>
    <message>
        <source>в архиве нет записи %1</source>
        <translation>the archive has no entry %1</translation>
    </message>
</context>
<context>
    <name>ZipWriter</name>
    <message>
        <source>не удалось прочитать файл %1 (%2)</source>
        <translation>could not read the file %1 (%2)</translation>
    </message>
    <message>
        <source>файл %1 изменился во время копирования</source>
        <translation>the file %1 changed while it was copied</translation>
    </message>
    <message>
        <source>недостаточно памяти</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>ошибка сжатия</source>
        <translation>compression error</translation>
    </message>
    <message>
        <source>%1: файл не найден</source>
        <translation>%1: file not found</translation>
    </message>
    <message>
        <source>не удалось создать файл %1 (%2)</source>
        <translation>could not create the file %1 (%2)</translation>
    </message>
    <message>
        <source>ошибка шифрования</source>
        <translation>encryption error</translation>
    </message>
</context>
</TS>
